// The half of `D3DTexture` that reads image files.

#include <algorithm>
#include <span>
#include <utility>

#include "base/files/file_access.h"
#include "device/graphics/application.h"
#include "device/graphics/failure_log.h"
#include "device/graphics/resources/image_file_cache.h"
#include "device/graphics/resources/texture.h"
#include "device/graphics/resources/texture_format.h"

using platform::Image;
using platform::ImageFilter;
using platform::Result;

namespace {

constexpr std::string_view load_operation = "D3DTexture::Load";

math::Size ReducedSize(math::Size source) {
  const auto reduced = [](int32_t length) {
    return std::clamp(length / std::max(TextureSizeDivisor, 1), 1, gfx::max_texture_size);
  };
  return {reduced(source.width), reduced(source.height)};
}

void WriteFace(gfx::Texture& texture, int face, Image image, ImageFilter filter, uint32_t colour_key) {
  apply_colour_key(image, colour_key);
  if (image.size() != texture.size()) image = resized(image, texture.size(), filter);
  int level = 0;
  for (const Image& picture : mip_chain(std::move(image), texture.description().levels)) {
    texture.write(picture, {}, {.level = level++, .face = face});
  }
}

}  // namespace

Result D3DTexture::CreateFromImage(platform::ByteView image_file, const TextureOptions& options, bool cube) {
  auto decoded = platform::decode_image(image_file);
  if (!decoded || (cube && decoded->cube_faces.empty())) return Result::InvalidData;
  const std::optional<gfx::Format> format = ChooseTextureFormat(options.format, decoded->channels);
  if (!format) return Result::NotAvailable;

  const math::Size source_size = decoded->image.size();
  gfx::TexturePtr texture = gfx::Texture::create({.size = ReducedSize(source_size),
                                                  .format = *format,
                                                  .levels = std::max(TextureMipLevels, 0),
                                                  .cube = cube,
                                                  .render_target = options.usage == TextureUsage::RenderTarget});
  if (!texture) return Result::InvalidCall;

  const ImageFilter filter = TextureSizeDivisor > 1 ? ImageFilter::Linear : options.filter;
  int face = 0;
  for (Image& image : cube ? std::span(decoded->cube_faces) : std::span(&decoded->image, 1)) {
    WriteFace(*texture, face++, std::move(image), filter, options.colour_key);
  }
  const velmo::scoped_lock_t lock(ResourceLock);
  Adopt(std::move(texture), options.pool, source_size);
  filter_ = filter;
  return Result::Ok;
}

template <class CreateFromMemory>
Result D3DTexture::CreateFromFile(std::string_view operation, std::string_view path, CreateFromMemory create) {
  if (!D3D_Device()) return Result::Fail;
  const ImageFileData file = GetImageFileData(path);
  if (!file) return LogIfLoadFailed(operation, Result::Fail, path);
  Clear();
  if (const Result result = create(*file); failed(result)) return LogIfLoadFailed(operation, result, path);

  // Only now can another thread find it.
  const velmo::scoped_lock_t lock(ResourceLock);
  NameAfterFile(path);
  file_name_ = path;
  return Result::Ok;
}

Result D3DTexture::Create(platform::ByteView image_file, const TextureOptions& options) {
  if (!D3D_Device()) return Result::Fail;
  return LogIfFailed("D3DTexture::Create(memory)", CreateFromImage(image_file, options, false));
}

Result D3DTexture::Create(std::string_view path, const TextureOptions& options) {
  return CreateFromFile("D3DTexture::Create(file)", path,
                        [&](platform::ByteView file) { return Create(file, options); });
}

Result D3DTexture::CreateCubeTex(platform::ByteView image_file) {
  if (!D3D_Device()) return Result::Fail;
  return LogIfFailed("D3DTexture::CreateCubeTex(memory)", CreateFromImage(image_file, {}, true));
}

Result D3DTexture::CreateCubeTex(std::string_view path) {
  return CreateFromFile("D3DTexture::CreateCubeTex(file)", path,
                        [&](platform::ByteView file) { return CreateCubeTex(file); });
}

Result D3DTexture::Load(platform::ByteView image_file, const std::optional<math::Rect>& area) {
  const auto decoded = platform::decode_image(image_file);
  if (!decoded) return LogIfFailed(load_operation, Result::InvalidData);
  const math::Rect filled = area.value_or(math::Rect::at({}, TextureSize()));
  return Paste(decoded->image, filled.origin(), filled.size());
}

Result D3DTexture::LoadAt(std::string_view path, int32_t x, int32_t y) {
  const auto file = LoadFile(path);
  if (!file) return Result::Fail;
  const auto decoded = platform::decode_image(*file);
  if (!decoded) return LogIfFailed(load_operation, Result::InvalidData);
  return Paste(decoded->image, {x, y}, decoded->image.size());
}

Result D3DTexture::Paste(const Image& image, math::Point origin, math::Size size) {
  const auto fits = [](int32_t start, int32_t length, int32_t room) {
    return start >= 0 && length > 0 && length <= room - start;
  };
  if (!texture_ || !fits(origin.x, size.width, TextureSize().width) ||
      !fits(origin.y, size.height, TextureSize().height)) {
    return LogIfFailed(load_operation, Result::InvalidCall);
  }
  texture_->write(resized(image, size, ImageFilter::None), origin);
  return Result::Ok;
}

Created<D3DTexture> D3D_LoadTexture(std::string_view path, const TextureOptions& options) {
  if (options.shared) {
    if (Ref<D3DTexture> loaded = D3DTexture::Find(path, options.format, options.filter)) return {std::move(loaded)};
  }
  return CreateResource<D3DTexture>([&](D3DTexture& texture) { return texture.Create(path, options); });
}

Created<D3DTexture> D3D_CreateTextureFromMemory(platform::ByteView image_file, gfx::Format format) {
  return CreateResource<D3DTexture>(
      [&](D3DTexture& texture) { return texture.Create(image_file, {.format = format}); });
}

Created<D3DTexture> D3D_LoadCubeTexture(std::string_view path) {
  if (Ref<D3DTexture> loaded = D3DTexture::Find(path)) return {std::move(loaded)};
  return CreateResource<D3DTexture>([&](D3DTexture& texture) { return texture.CreateCubeTex(path); });
}
