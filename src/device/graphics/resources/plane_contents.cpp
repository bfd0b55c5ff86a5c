// The half of `D3DPlane` that gives it a texture or a surface.

#include <utility>

#include "base/files/file_access.h"
#include "device/graphics/application.h"
#include "device/graphics/failure_log.h"
#include "device/graphics/resources/plane.h"
#include "device/graphics/resources/texture_format.h"
#include "platform/image/image_file.h"
#include "platform/image/image_filters.h"

using platform::Result;

namespace {

/// Shows an area of a texture texel for pixel, with its top left corner at the origin.
ScreenQuad QuadShowing(const D3DTexture& texture, const math::Rect& area, bool mirrored) {
  // Corners go from texels to coordinates of 0 to 1, while the quad keeps the area's size but not
  // its place. An area from (64, 0) to (128, 32) of a 256 by 256 texture gives a 64 by 32 quad at
  // the origin, with u from 0.25 to 0.5 and v from 0 to 0.125.
  math::RectF uv = texture.ToTextureCoordinates(math::RectF::from(area));
  if (mirrored) std::swap(uv.left, uv.right);
  return MakeScreenQuad(math::RectF::from(math::Rect::at({}, area.size())), uv);
}

// Unlike `CreateResource`, it hands the plane back even when `create` fails, so a caller must look
// at the result and not at the object.
template <class Create>
Created<D3DPlane> MakePlane(Create create) {
  Ref<D3DPlane> plane = MakeRef<D3DPlane>();
  const Result result = create(*plane);
  return {std::move(plane), result};
}

}  // namespace

// `texture.result` counts only when there is no object; otherwise the answer is that of
// `CreateVB`.
Result D3DPlane::ShowTexture(Created<D3DTexture> texture) {
  texture_ = std::move(texture.object);
  if (!texture_) return texture.result;
  image_size = texture_->ImageSize();
  return CreateVB(gfx::Primitive::TriangleStrip,
                  QuadShowing(*texture_, math::Rect::at({}, image_size), flags & mirrored));
}

Result D3DPlane::LoadTexture(std::string_view path, const TextureOptions& options, bool mirror) {
  // The old texture goes before the new load. If nothing else held it, it leaves `TextureList`
  // here, and a shared load of the same path makes another instead of finding it.
  texture_ = nullptr;
  ReleaseVB();
  // Set before `ShowTexture`, which reads the flag to lay out the vertices.
  flags = mirror ? flags | mirrored : flags & ~mirrored;
  const Result result = ShowTexture(D3D_LoadTexture(path, options));
  if (succeeded(result)) NameAfterFile(path);
  return LogIfLoadFailed("D3DPlane::LoadTexture", result, path);
}

Result D3DPlane::CreateTexture(math::Size size, gfx::Format format) {
  texture_ = nullptr;
  ReleaseVB();
  const Result result = ShowTexture(D3D_CreateTexture(size, TextureUsage::RenderTarget, format, Pool::Default));
  if (succeeded(result)) flags |= blank_texture;
  return LogIfFailed("D3DPlane::CreateTexture", result);
}

Result D3DPlane::ReuseTexture(Ref<D3DTexture> texture) {
  texture_ = nullptr;
  ReleaseVB();
  const Result result = ShowTexture({std::move(texture), Result::InvalidArgument});
  if (succeeded(result)) flags |= blank_texture;
  return LogIfFailed("D3DPlane::ReuseTexture", result);
}

void D3DPlane::SetTexture(Ref<D3DTexture> texture) {
  ReleaseSurfaces();
  texture_ = std::move(texture);
}

Result D3DPlane::CreateSurface(math::Size size, gfx::Format format, Pool pool) {
  if (!D3D_Device()) return Result::Fail;
  ReleaseSurfaces();
  surface_ = gfx::Texture::create({.size = size, .format = format});
  if (!surface_) return LogIfFailed("D3DPlane::CreateSurface", Result::InvalidCall);
  // Only the default pool gets a second texture, from which `RestoreSurface` refills the first
  // after a reset.
  if (pool == Pool::Default) surface_copy_ = gfx::Texture::create(surface_->description());
  image_size = size;
  return Result::Ok;
}

Result D3DPlane::LoadSurface(std::string_view path, gfx::Format format, Pool pool) {
  // A managed surface is made as a default one, so that it gets the copy too; only system memory
  // goes without.
  const Result result = DecodeIntoSurface(path, format, pool == Pool::Managed ? Pool::Default : pool);
  if (failed(result)) {
    ReleaseSurfaces();
    return LogIfLoadFailed("D3DPlane::LoadSurface", result, path);
  }
  NameAfterFile(path);
  return Result::Ok;
}

Result D3DPlane::DecodeIntoSurface(std::string_view path, gfx::Format format, Pool pool) {
  const auto file = LoadFile(path);
  if (!file) return Result::Fail;
  const auto decoded = platform::decode_image(*file);
  if (!decoded) return Result::InvalidData;
  // A surface that is there already keeps its size and format, and `format` and `pool` go unused.
  if (!surface_) {
    // The pixels are written decoded, so blocks are not kept.
    const std::optional<gfx::Format> chosen = ChooseTextureFormat(
        format, *decoded, [](gfx::Format f) { return gfx::is_texture_format(f) && !gfx::is_compressed_format(f); });
    const Result result = chosen ? CreateSurface(decoded->image.size(), *chosen, pool) : Result::NotAvailable;
    if (failed(result)) return result;
  }
  // Without a filter the picture is cut off or padded to the surface, not scaled: 100 by 60 pixels
  // on a 64 by 64 surface lose 36 columns and gain 4 rows.
  return CopyIntoSurface(resized(decoded->image, surface_->size(), platform::ImageFilter::None));
}

Result D3DPlane::CopyIntoSurface(const platform::Image& picture) {
  if (!surface_) return Result::InvalidCall;
  surface_->write(picture);
  // Both get the same pixels, or the next reset would bring back older ones.
  if (surface_copy_) surface_copy_->write(picture);
  return Result::Ok;
}

void D3DPlane::ReleaseSurfaces() { surface_ = surface_copy_ = nullptr; }

void D3DPlane::ReleaseForReset() {
  // Without a copy nothing could refill the surface, so it stays.
  if (surface_copy_) surface_ = nullptr;
}

Result D3DPlane::RestoreSurface() {
  if (!surface_copy_) return Result::Ok;
  if (!surface_) surface_ = gfx::Texture::create(surface_copy_->description());
  if (!surface_) return LogIfFailed("D3DPlane::RestoreSurface", Result::InvalidCall, Name());
  surface_->write(surface_copy_->read());
  return Result::Ok;
}

Created<D3DPlane> D3D_CreateTexturePlane(math::Size size, gfx::Format format) {
  return MakePlane([&](D3DPlane& plane) { return plane.CreateTexture(size, format); });
}

Created<D3DPlane> D3D_LoadPlane(std::string_view path, PlaneKind kind, const TextureOptions& options, bool mirror) {
  return MakePlane([&](D3DPlane& plane) {
    // A surface uses just the format and pool of `options`; `mirror` does nothing for it.
    return kind == PlaneKind::Texture ? plane.LoadTexture(path, options, mirror)
                                      : plane.LoadSurface(path, options.format, options.pool);
  });
}

Created<D3DPlane> D3D_CreatePlaneFromTexture(Ref<D3DTexture> texture, const std::optional<math::Rect>& area) {
  return MakePlane([&](D3DPlane& plane) {
    if (!texture) return Result::InvalidArgument;
    const math::Rect shown = area.value_or(math::Rect::at({}, texture->TextureSize()));
    plane.image_size = texture->ImageSize();
    // Copied, not moved, because the quad below still needs `texture`.
    plane.SetTexture(texture);
    return plane.CreateVB(gfx::Primitive::TriangleStrip, QuadShowing(*texture, shown, false));
  });
}
