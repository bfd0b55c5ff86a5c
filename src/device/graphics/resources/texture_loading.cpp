// The half of `D3DTexture` that reads image files.

#include <algorithm>
#include <span>
#include <utility>
#include <vector>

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

// The division rounds down and no side falls below 1: with a divisor of 4, 100 by 3 becomes 25 by
// 1. A divisor of 0 or less counts as 1.
math::Size ReducedSize(math::Size source) {
  const auto reduced = [](int32_t length) {
    return std::clamp(length / std::max(TextureSizeDivisor, 1), 1, gfx::max_texture_size);
  };
  return {reduced(source.width), reduced(source.height)};
}

/// Compressed formats only where the driver keeps them compressed.
bool DeviceSupports(gfx::Format format) {
  if (!gfx::is_compressed_format(format)) return gfx::is_texture_format(format);
  const gfx::Device* device = D3D_Device();
  return device && device->driver().keeps_compressed_textures;
}

// Each level halves both sides, down to 1: level 5 of a 64 by 16 texture is 2 by 1.
math::Size LevelSize(math::Size top, size_t level) {
  return {std::max(top.width >> level, 1), std::max(top.height >> level, 1)};
}

/// The levels of the picture that the file stores: the top one and the smaller ones that follow it.
std::vector<Image> StoredLevels(platform::DecodedImage& decoded) {
  std::vector<Image> levels;
  // The pictures are moved out of `decoded`, so this works once per file. The top level is decoded
  // already, which is why the loop over the blocks starts at level 1.
  levels.push_back(std::move(decoded.image));
  if (decoded.compressed) {
    const auto& stored = decoded.compressed->faces.front();
    for (size_t level = 1; level < stored.size(); ++level) {
      const math::Size size = LevelSize(levels.front().size(), level);
      levels.push_back(decompress_blocks(decoded.compressed->compression, stored[level], size));
    }
    return levels;
  }
  for (Image& level : decoded.mip_levels) levels.push_back(std::move(level));
  return levels;
}

/// The stored levels serve where the top one has the texture's size; the levels they leave out are made from the
/// smallest of them.
std::vector<Image> TextureLevels(std::vector<Image> stored, const gfx::Texture& texture, ImageFilter filter) {
  // Once the top picture is resized, the smaller stored levels no longer belong to it and are
  // dropped with it.
  if (stored.front().size() != texture.size()) stored = {resized(stored.front(), texture.size(), filter)};
  const auto levels = static_cast<size_t>(texture.description().levels);
  if (stored.size() >= levels) {
    stored.resize(levels);
    return stored;
  }
  // `mip_chain` counts the picture it starts from. For 5 levels with 3 stored it is asked for 5 -
  // 3 + 1 = 3: the smallest stored picture and two more. That picture was moved into the call, so
  // its empty place is popped before the 3 are added to the 2 that remain.
  std::vector<Image> made = mip_chain(std::move(stored.back()), static_cast<uint32_t>(levels - stored.size() + 1));
  stored.pop_back();
  for (Image& level : made) stored.push_back(std::move(level));
  return stored;
}

void WriteFace(gfx::Texture& texture, int face, std::vector<Image> stored, ImageFilter filter, uint32_t colour_key) {
  // The key is applied before any scaling, because a pixel blended with its neighbours would no
  // longer equal it.
  for (Image& level : stored) apply_colour_key(level, colour_key);
  int level = 0;
  for (const Image& picture : TextureLevels(std::move(stored), texture, filter)) {
    texture.write(picture, {}, {.level = level++, .face = face});
  }
}

/// The smaller levels that a cube map's file stores are made again.
void WriteFaces(gfx::Texture& texture, platform::DecodedImage& decoded, bool cube, ImageFilter filter,
                uint32_t colour_key) {
  if (!cube) return WriteFace(texture, 0, StoredLevels(decoded), filter, colour_key);
  int face = 0;
  for (Image& image : decoded.cube_faces) WriteFace(texture, face++, {std::move(image)}, filter, colour_key);
}

/// The stored level that has the texture's size, when at least as many levels as the texture has start from it.
std::optional<size_t> MatchingStoredLevel(const platform::CompressedImage& image, math::Size source,
                                          const gfx::Texture& texture) {
  const auto& levels = image.faces.front();
  const auto needed = static_cast<size_t>(texture.description().levels);
  for (size_t first = 0; first < levels.size(); ++first) {
    if (LevelSize(source, first) == texture.size()) {
      // A 256 by 256 file with 9 levels, loaded into a 64 by 64 texture, matches at level 2 and
      // has 9 - 2 = 7 levels left. A texture with more levels than that gets none of the blocks.
      return levels.size() - first >= needed ? std::optional(first) : std::nullopt;
    }
  }
  return std::nullopt;
}

/// Blocks take no colour key, and are neither scaled nor made into smaller levels here: such a load is decoded.
bool WriteBlocks(gfx::Texture& texture, const platform::DecodedImage& decoded, uint32_t colour_key) {
  // `decoded.compressed` must be set. `CreateFromImage` comes here only with a compressed format,
  // which `ChooseTextureFormat` gives just for a file stored in it. A refusal comes before
  // anything is written.
  const std::optional<size_t> first = MatchingStoredLevel(*decoded.compressed, decoded.image.size(), texture);
  if (!first || colour_key != 0) return false;
  int face = 0;
  for (const auto& levels : decoded.compressed->faces) {
    for (int level = 0; level < texture.description().levels; ++level) {
      texture.write_blocks(levels[*first + level], {.level = level, .face = face});
    }
    ++face;
  }
  return true;
}

gfx::TexturePtr MakeTexture(math::Size size, gfx::Format format, bool cube, const TextureOptions& options) {
  return gfx::Texture::create({.size = size,
                               .format = format,
                               .levels = std::max(TextureMipLevels, 0),
                               .cube = cube,
                               .render_target = options.usage == TextureUsage::RenderTarget});
}

}  // namespace

// The members stay untouched until `Adopt` at the end, so a failure on the way leaves the texture
// as it was.
Result D3DTexture::CreateFromImage(platform::ByteView image_file, const TextureOptions& options, bool cube) {
  auto decoded = platform::decode_image(image_file);
  if (!decoded || (cube && decoded->cube_faces.empty())) return Result::InvalidData;
  std::optional<gfx::Format> format = ChooseTextureFormat(options.format, *decoded, DeviceSupports);
  if (!format) return Result::NotAvailable;

  // Taken now, because `WriteFaces` may move the picture out of `decoded`.
  const math::Size source_size = decoded->image.size();
  gfx::TexturePtr texture = MakeTexture(ReducedSize(source_size), *format, cube, options);
  // Where the blocks cannot be used as they are, a second, uncompressed texture replaces the
  // first. With a colour key, a file in blocks whose picture has alpha ends in A8R8G8B8 if the
  // device supports it, and its decoded pixels are written below.
  if (texture && gfx::is_compressed_format(*format) && !WriteBlocks(*texture, *decoded, options.colour_key)) {
    format = ChooseTextureFormat(gfx::Format::Unknown, decoded->channels, DeviceSupports);
    texture = format ? MakeTexture(ReducedSize(source_size), *format, cube, options) : nullptr;
  }
  if (!texture) return Result::InvalidCall;

  // A reduced picture must be scaled, and without a filter it would be cut off instead. `filter_`
  // keeps the filter used here, not the one asked for, and `Find` compares with that.
  const ImageFilter filter = TextureSizeDivisor > 1 ? ImageFilter::Linear : options.filter;
  if (!gfx::is_compressed_format(*format)) WriteFaces(*texture, *decoded, cube, filter, options.colour_key);
  // One lock covers both steps, so that `Find` cannot meet the new texture with the old filter.
  // `Adopt` takes the same lock again, which relies on its owner being able to enter it twice.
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
  // Only a file that could be read gets this far; otherwise the old texture stays. Clearing also
  // empties `file_name_`, so `Find` passes this texture over until the load is done.
  Clear();
  // A file that reads but does not decode still gives a texture, without pixels, which draws untextured and is found
  // under its file name. The failure was logged by the creation from memory.
  const bool created = succeeded(create(*file));

  // Only now can another thread find it.
  const velmo::scoped_lock_t lock(ResourceLock);
  if (created) NameAfterFile(path);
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
  // Cube maps take the default options: the managed pool, the image's own format and no colour
  // key. `TextureSizeDivisor` and `TextureMipLevels` still apply.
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
  // The whole picture must fit, as `Paste` does not cut it at the texture's edge: 64 columns at x
  // = 224 of a 256 wide texture have room for 32, and the answer is `InvalidCall`.
  return Paste(decoded->image, {x, y}, decoded->image.size());
}

Result D3DTexture::Paste(const Image& image, math::Point origin, math::Size size) {
  // The length is compared with the room left, not added to `start`, so that a large position
  // cannot overflow the sum.
  const auto fits = [](int32_t start, int32_t length, int32_t room) {
    return start >= 0 && length > 0 && length <= room - start;
  };
  if (!texture_ || !fits(origin.x, size.width, TextureSize().width) ||
      !fits(origin.y, size.height, TextureSize().height)) {
    return LogIfFailed(load_operation, Result::InvalidCall);
  }
  // Decoding waits until the area has passed its checks, so a refused paste leaves the blocks as
  // they are.
  if (gfx::is_compressed_format(Format()) && !DecodeBlocks()) return LogIfFailed(load_operation, Result::OutOfMemory);
  texture_->write(resized(image, size, ImageFilter::None), origin);
  return Result::Ok;
}

// Blocks take no patch. Made into blocks again, the patch would lose its detail, so the texture keeps its pixels
// decoded from now on, with the alpha that a block may carry.
bool D3DTexture::DecodeBlocks() {
  // Size, levels and faces carry over; only the format changes.
  gfx::TextureDescription plain = texture_->description();
  plain.format = gfx::Format::A8R8G8B8;
  gfx::TexturePtr decoded = gfx::Texture::create(plain);
  if (!decoded) return false;
  for (int face = 0; face < (plain.cube ? gfx::cube_face_count : 1); ++face) {
    for (int level = 0; level < plain.levels; ++level) {
      const gfx::Layer layer{.level = level, .face = face};
      decoded->write(texture_->read(layer), {}, layer);
    }
  }
  const velmo::scoped_lock_t lock(ResourceLock);
  description_ = decoded->description();
  texture_ = std::move(decoded);
  // `Backup` reuses a backup that exists, and `CopyTopLevel` needs the same format on both sides.
  // One made for the blocks would no longer fit.
  backup_ = nullptr;
  return true;
}

Created<D3DTexture> D3D_LoadTexture(std::string_view path, const TextureOptions& options) {
  if (options.shared) {
    // Only path, format and filter are compared. The texture found may have another pool, usage or
    // colour key than `options` names, so a load that depends on those must turn `shared` off.
    if (Ref<D3DTexture> loaded = D3DTexture::Find(path, options.format, options.filter)) return {std::move(loaded)};
  }
  return CreateResource<D3DTexture>([&](D3DTexture& texture) { return texture.Create(path, options); });
}

// Such a texture has no file name, so `Find` does not return it and each call makes another.
Created<D3DTexture> D3D_CreateTextureFromMemory(platform::ByteView image_file, gfx::Format format) {
  return CreateResource<D3DTexture>(
      [&](D3DTexture& texture) { return texture.Create(image_file, {.format = format}); });
}

Created<D3DTexture> D3D_LoadCubeTexture(std::string_view path) {
  if (Ref<D3DTexture> loaded = D3DTexture::Find(path)) return {std::move(loaded)};
  return CreateResource<D3DTexture>([&](D3DTexture& texture) { return texture.CreateCubeTex(path); });
}
