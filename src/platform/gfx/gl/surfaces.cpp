/*
 * Keeps OpenGL's copies of textures and depth buffers in step with the pixels held in memory.
 * `upload` creates a texture's object if this bin has none, then sends the changed rectangle of
 * each layer: as compressed blocks, as rows in the texture's own format, or converted to ARGB.
 * `download` brings a layer back with the same choice between direct and converted rows. Both
 * flush the waiting geometry before they touch a texture, since batched draws may still read or
 * write it. Render targets are listed by weak pointers, so that `wipe_targets` can drop their
 * contents without keeping them alive.
 */
#include "platform/gfx/gl/surfaces.h"

#include <epoxy/gl.h>

#include <optional>
#include <utility>

#include "platform/gfx/gl/texture_units.h"
#include "platform/image/image.h"

namespace gfx::gl {
namespace {

struct Transfer {
  GLenum format;
  GLenum type;
};

// An ARGB value in a little-endian word lies in memory as blue, green, red, alpha, hence BGRA by
// bytes.
constexpr Transfer as_argb{GL_BGRA, GL_UNSIGNED_BYTE};

/// For the formats that OpenGL takes as they are. The others travel as ARGB, which is also the fastest to draw with.
std::optional<Transfer> direct_transfer(Format format) {
  switch (format) {
    case Format::A8R8G8B8:
    case Format::X8R8G8B8: return as_argb;
    case Format::R16F: return Transfer{GL_RED, GL_HALF_FLOAT};
    case Format::R32F: return Transfer{GL_RED, GL_FLOAT};
    default: return std::nullopt;
  }
}

GLenum compressed_internal_format(Format format) {
  switch (format) {
    case Format::DXT1: return GL_COMPRESSED_RGBA_S3TC_DXT1_EXT;
    case Format::DXT3: return GL_COMPRESSED_RGBA_S3TC_DXT3_EXT;
    default: return GL_COMPRESSED_RGBA_S3TC_DXT5_EXT;
  }
}

GLenum internal_format(Format format) {
  if (is_float_format(format)) return format == Format::R16F ? GL_R16F : GL_R32F;
  // Sampling a store without alpha gives 1, whatever the unused byte of a pixel holds.
  return has_alpha(format) ? GL_RGBA8 : GL_RGB8;
}

GLenum binding_of(const Texture& texture) { return texture.description().cube ? GL_TEXTURE_CUBE_MAP : GL_TEXTURE_2D; }

GLenum image_of(const Texture& texture, int face) {
  // The constants of the six faces are consecutive: face 3 is the negative y side.
  return texture.description().cube ? GL_TEXTURE_CUBE_MAP_POSITIVE_X + face : GL_TEXTURE_2D;
}

void bind_for_transfer(GLenum binding, const Object& object) {
  // `glBindTexture` acts on the active unit, so this is chosen first and a transfer disturbs the
  // binding of no other unit.
  glActiveTexture(GL_TEXTURE0 + TextureUnits::transfer_unit);
  glBindTexture(binding, object.name());
}

}  // namespace

bool takes_compressed_textures() { return epoxy_has_gl_extension("GL_EXT_texture_compression_s3tc"); }

Surfaces::Surfaces(std::shared_ptr<Bin> bin, Geometry& geometry)
    : bin_(std::move(bin)),
      geometry_(geometry),
      clears_textures_(epoxy_gl_version() >= 44 || epoxy_has_gl_extension("GL_ARB_clear_texture")),
      takes_blocks_(takes_compressed_textures()) {
  // Rows are packed without padding. Under OpenGL's default alignment of 4, a row of three `R16F`
  // pixels, 6 bytes, would be taken as 8.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
}

void Surfaces::for_each_layer(const Texture& texture, auto action) {
  const int levels = texture.description().levels;
  // The stores hold all levels of face 0, then those of face 1, and so on. With 3 levels, store 4
  // is level 1 of face 1.
  for (int i = 0; i < std::ssize(texture.stores_); ++i) action(Layer{.level = i % levels, .face = i / levels});
}

uint32_t Surfaces::upload(Texture& texture) {
  if (is_current(texture)) return texture.object_.name();
  // Waiting draws were made with the old pixels and must run before these are replaced. A current
  // texture returns above and so does not break the batch.
  geometry_.flush();
  // An object from another renderer's bin is of no use here; `allocate` replaces it and marks
  // every layer as changed, so the loop below sends the whole texture.
  if (!texture.object_.belongs_to(bin_)) allocate(texture);

  bind_for_transfer(binding_of(texture), texture.object_);
  for_each_layer(texture, [&](Layer layer) {
    // Takes the rectangle and leaves an empty one, so the same pixels are not sent twice.
    const math::Rect area = std::exchange(texture.store(layer).changed, {});
    if (!area.empty()) send(texture, layer, area);
  });
  texture.changed_ = false;
  return texture.object_.name();
}

void Surfaces::allocate(Texture& texture) {
  texture.object_ = Object(bin_, Kind::Texture);
  texture.keeper_ = weak_from_this();
  if (texture.description().render_target) {
    // Dropping dead entries whenever a target is added keeps the list from growing without end.
    std::erase_if(targets_, [](const auto& target) { return target.expired(); });
    targets_.push_back(texture.weak_from_this());
  }

  const GLenum binding = binding_of(texture);
  bind_for_transfer(binding, texture.object_);
  // OpenGL expects a chain down to 1x1 by default and treats a texture with fewer levels as
  // incomplete when mipmaps are used.
  glTexParameteri(binding, GL_TEXTURE_MAX_LEVEL, texture.description().levels - 1);
  if (is_float_format(texture.format())) {
    // These formats store red alone; green and blue would otherwise read as 0.
    constexpr GLint red_then_ones[] = {GL_RED, GL_ONE, GL_ONE, GL_ONE};
    glTexParameteriv(binding, GL_TEXTURE_SWIZZLE_RGBA, red_then_ones);
  }

  const Transfer transfer = direct_transfer(texture.format()).value_or(as_argb);
  for_each_layer(texture, [&](Layer layer) {
    const math::Size size = texture.size(layer.level);
    texture.store(layer).changed = texture.bounds(layer.level);
    texture.store(layer).drawn = false;
    if (texture.is_compressed()) return;  // `send` makes each layer whole.
    glTexImage2D(image_of(texture, layer.face), layer.level, internal_format(texture.format()), size.width, size.height,
                 0, transfer.format, transfer.type, nullptr);
  });
}

void Surfaces::send_blocks(Texture& texture, Layer layer) {
  const math::Size size = texture.size(layer.level);
  const platform::BlockCompression compression = *block_compression(texture.format());
  platform::ByteView blocks = texture.blocks(layer);
  // A layer without data is sent as zeros. The buffer lives to the end of the function because
  // `blocks` may point into it.
  const platform::Bytes zeros(blocks.empty() ? compressed_size(compression, size) : 0);
  if (blocks.empty()) blocks = zeros;
  if (takes_blocks_) {
    glCompressedTexImage2D(image_of(texture, layer.face), layer.level, compressed_internal_format(texture.format()),
                           size.width, size.height, 0, static_cast<GLsizei>(blocks.size()), blocks.data());
    return;
  }
  // Without driver support the blocks are decoded here, and the layer is stored as plain RGBA.
  const platform::Image decoded = decompress_blocks(compression, blocks, size);
  glTexImage2D(image_of(texture, layer.face), layer.level, GL_RGBA8, size.width, size.height, 0, as_argb.format,
               as_argb.type, decoded.pixels().data());
}

void Surfaces::send(Texture& texture, Layer layer, const math::Rect& area) {
  // Blocks go as a whole layer whatever `area` says, since the call that sends them also defines
  // the layer's storage.
  if (texture.is_compressed()) return send_blocks(texture, layer);
  const auto send_rows = [&](Transfer transfer, int row_length, const void* pixels) {
    // The length tells OpenGL how far apart rows lie: an area 10 wide in a layer 256 wide needs
    // 256 for stored pixels, but 10 for converted ones. It goes back to 0 because the other
    // uploads expect rows as wide as their image.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, row_length);
    glTexSubImage2D(image_of(texture, layer.face), layer.level, area.left, area.top, area.width(), area.height(),
                    transfer.format, transfer.type, pixels);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  };

  // A layer that nothing has written to holds zeros. A new render target is one, and is drawn over at once.
  if (texture.store(layer).bytes.empty() && clears_textures_) {
    const Transfer transfer = direct_transfer(texture.format()).value_or(as_argb);
    // Null data clears to zero. In a cube map the z offset selects the face, so a depth of 1
    // clears a single one.
    glClearTexSubImage(texture.object_.name(), layer.level, area.left, area.top, layer.face, area.width(),
                       area.height(), 1, transfer.format, transfer.type, nullptr);
    return;
  }
  const LockedPixels pixels = texture.stored_pixels(area, layer);
  if (const auto transfer = direct_transfer(texture.format())) {
    return send_rows(*transfer, texture.size(layer.level).width, pixels.bytes.data());
  }
  platform::Image converted(area.size());
  for (int y = 0; y < area.height(); ++y) unpack_pixels(texture.format(), pixels.row(y), converted.row(y));
  send_rows(as_argb, area.width(), converted.pixels().data());
}

void Surfaces::download(Texture& texture, Layer layer) {
  // Draws that are still waiting may have this texture as their target, and the pixels read back
  // would lack them.
  geometry_.flush();
  bind_for_transfer(binding_of(texture), texture.object_);
  const auto fetch = [&](Transfer transfer, void* pixels) {
    glGetTexImage(image_of(texture, layer.face), layer.level, transfer.format, transfer.type, pixels);
  };

  // This is a view of the texture's own store, so writing through it, directly or by
  // `pack_pixels`, updates the copy in memory.
  const LockedPixels pixels = texture.stored_pixels(texture.bounds(layer.level), layer);
  if (const auto transfer = direct_transfer(texture.format())) return fetch(*transfer, pixels.bytes.data());
  platform::Image fetched(pixels.size);
  fetch(as_argb, fetched.pixels().data());
  pack_pixels(texture.format(), fetched.pixels(), pixels.bytes);
}

uint32_t Surfaces::upload(DepthBuffer& buffer) {
  // The contents are set just once, at creation; later calls return the name and leave what has
  // been drawn.
  if (!buffer.object_.belongs_to(bin_)) {
    // The type 24_8 keeps depth in the upper 24 bits and stencil in the lower 8, so this is a
    // depth of 1 and a stencil of 0.
    constexpr uint32_t farthest_without_stencil = 0xFFFFFF00;
    const auto [width, height] = buffer.size();
    buffer.object_ = Object(bin_, Kind::Texture);
    bind_for_transfer(GL_TEXTURE_2D, buffer.object_);
    if (clears_textures_) {
      glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH24_STENCIL8, width, height, 0, GL_DEPTH_STENCIL, GL_UNSIGNED_INT_24_8,
                   nullptr);
      glClearTexImage(buffer.object_.name(), 0, GL_DEPTH_STENCIL, GL_UNSIGNED_INT_24_8, &farthest_without_stencil);
    } else {
      const std::vector<uint32_t> values(static_cast<size_t>(width) * height, farthest_without_stencil);
      glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH24_STENCIL8, width, height, 0, GL_DEPTH_STENCIL, GL_UNSIGNED_INT_24_8,
                   values.data());
    }
  }
  return buffer.object_.name();
}

void Surfaces::attach(uint32_t binding, Texture& texture, int face) {
  // Acts on the framebuffer bound at `binding`, so the caller binds it first. Going through
  // `upload` makes sure that the object exists and holds the latest pixels before it is drawn on.
  glFramebufferTexture2D(binding, GL_COLOR_ATTACHMENT0, image_of(texture, face), upload(texture), 0);
}

void Surfaces::wipe_targets() {
  // Emptying the list is right because each wiped texture loses its object, and `allocate` lists
  // it again when it gets a new one.
  for (const auto& target : std::exchange(targets_, {})) {
    if (const auto texture = target.lock()) {
      texture->object_ = {};
      for (Texture::Store& store : texture->stores_) store = {};
    }
  }
}

}  // namespace gfx::gl
