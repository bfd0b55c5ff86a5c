/*
 * Keeps a device texture through its life: made blank or taken from a loader, drawn as a quad, and
 * carried over a device reset. A texture is in `TextureList` from its constructor to its
 * destructor, and `Find` searches that list by file name. `Create` and the image loader hand the
 * device texture to `Adopt`, which sets it together with its description and pool. In the default
 * pool, `ReleaseForReset` copies the top level to `backup_` and drops `texture_`; `Restore` makes
 * it again from `description_`, which outlives it.
 */
#include "device/graphics/resources/texture.h"

#include <algorithm>
#include <utility>

#include "device/graphics/application.h"
#include "device/graphics/drawing.h"
#include "device/graphics/failure_log.h"
#include "device/graphics/screen_quad.h"
#include "platform/text/sjis.h"

using platform::Result;

namespace {

/// Byte for byte, so that float formats lose nothing, and block by block for a compressed one. Both have the same size
/// and format.
void CopyTopLevel(gfx::Texture& from, gfx::Texture& to) {
  if (gfx::is_compressed_format(from.format())) return to.write_blocks(from.blocks());
  const gfx::LockedPixels source = from.lock(), destination = to.lock();
  for (int y = 0; y < source.size.height; ++y) std::ranges::copy(source.row(y), destination.row(y).begin());
}

}  // namespace

D3DTexture::D3DTexture() : place_(TextureList.Add(*this)) {}

D3DTexture::~D3DTexture() { TextureList.Remove(place_); }

Ref<D3DTexture> D3DTexture::Find(std::string_view path, gfx::Format format, platform::ImageFilter filter) {
  // Blank textures and those made from memory have an empty file name, so an empty path would
  // match the first of them.
  if (path.empty()) return nullptr;
  return TextureList.Find([&](const D3DTexture& texture) {
    // Format and filter are compared with what the texture ended up with, which may differ from
    // what its load asked for.
    return sjis::equal_ignoring_case(texture.file_name_, path) &&
           (format == gfx::Format::Unknown || format == texture.Format()) &&
           (filter == platform::ImageFilter::None || filter == texture.filter_);
  });
}

Result D3DTexture::Create(math::Size size, TextureUsage usage, gfx::Format format, Pool pool) {
  if (!D3D_Device()) return Result::Fail;
  Clear();
  if (format == gfx::Format::Unknown) format = D3DApp->Parameters().back_buffer_format;
  // The texture is at least 1 by 1, but `Adopt` gets the size as asked. A request for 0 by 16
  // gives a 1 by 16 texture whose `ImageSize` is 0 by 16.
  gfx::TexturePtr texture = gfx::Texture::create({.size = {std::max(size.width, 1), std::max(size.height, 1)},
                                                  .format = format,
                                                  .render_target = usage == TextureUsage::RenderTarget});
  if (!texture) return LogIfFailed("D3DTexture::Create", Result::InvalidCall);
  Adopt(std::move(texture), pool, size);
  return Result::Ok;
}

void D3DTexture::Adopt(gfx::TexturePtr texture, Pool pool, math::Size source_size) {
  const velmo::scoped_lock_t lock(ResourceLock);
  description_ = texture->description();
  texture_ = std::move(texture);
  // A backup belongs to the texture just replaced. Were it kept, `Restore` could copy the old
  // picture into the new texture.
  backup_ = nullptr;
  pool_ = pool;
  source_size_ = source_size;
}

void D3DTexture::Clear() {
  const velmo::scoped_lock_t lock(ResourceLock);
  texture_ = backup_ = nullptr;
  // Outside the default pool `Restore` does nothing, so a cleared texture is not made again after
  // a reset.
  pool_ = Pool::Managed;
  file_name_.clear();
}

math::Size D3DTexture::ImageSize() const {
  return {std::min(TextureSize().width, source_size_.width), std::min(TextureSize().height, source_size_.height)};
}

math::RectF D3DTexture::ToTextureCoordinates(const math::RectF& texels) const {
  const auto width = static_cast<float>(std::max(TextureSize().width, 1));
  const auto height = static_cast<float>(std::max(TextureSize().height, 1));
  return {texels.left / width, texels.top / height, texels.right / width, texels.bottom / height};
}

Result D3DTexture::ColorFill(uint32_t colour) {
  if (!texture_) return LogIfFailed("D3DTexture::ColorFill", Result::InvalidCall, Name());
  if (gfx::Device* device = D3D_Device()) {
    device->fill(*texture_, colour);
  } else {
    texture_->fill(colour);
  }
  return Result::Ok;
}

Result D3DTexture::Draw(const math::Rect& destination, const std::optional<math::Rect>& source, uint32_t colour) const {
  return DrawQuad(math::RectF::from(destination), math::RectF::from(source.value_or(math::Rect::at({}, ImageSize()))),
                  colour);
}

Result D3DTexture::DrawQuad(const math::RectF& destination, const std::optional<math::RectF>& source,
                            uint32_t colour) const {
  const math::RectF uv = source ? ToTextureCoordinates(*source) : math::RectF{0, 0, 1, 1};
  return DrawPrimitive(MakeScreenQuad(destination, uv, colour, ScreenQuadDepth));
}

Result D3DTexture::DrawPrimitive(gfx::VertexView vertices) const {
  gfx::Device* device = D3D_Device();
  if (!device) return Result::Fail;
  D3D_SetTexture(0, this);
  return LogIfFailed("D3DTexture::DrawPrimitive", device->draw(gfx::Primitive::TriangleStrip, vertices), Name());
}

void D3DTexture::ReleaseForReset() {
  if (pool_ != Pool::Default || !texture_) return;
  // The result is not needed: if no backup could be made, `Restore` finds none and fills the
  // texture with black.
  Backup();
  texture_ = nullptr;
}

Result D3DTexture::Backup() {
  if (!backup_) backup_ = gfx::Texture::create({.size = TextureSize(), .format = Format()});
  if (!texture_ || !backup_) return LogIfFailed("D3DTexture::Backup", Result::InvalidCall, Name());
  CopyTopLevel(*texture_, *backup_);
  return Result::Ok;
}

Result D3DTexture::Restore() {
  if (pool_ != Pool::Default) return Result::Ok;
  // The backup holds only the top level, so smaller levels would come back without their pixels.
  // From here on the texture has one level.
  description_.levels = 1;
  if (!texture_) texture_ = gfx::Texture::create(description_);
  if (!texture_) return LogIfFailed("D3DTexture::Restore", Result::InvalidCall, Name());
  if (!backup_) return ColorFill();
  CopyTopLevel(*backup_, *texture_);
  return Result::Ok;
}

Created<D3DTexture> D3D_CreateTexture(math::Size size, TextureUsage usage, gfx::Format format, Pool pool) {
  return CreateResource<D3DTexture>([&](D3DTexture& texture) { return texture.Create(size, usage, format, pool); });
}
