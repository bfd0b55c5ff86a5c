#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/gfx/gl/geometry.h"
#include "platform/gfx/gl/object.h"
#include "platform/gfx/texture.h"

namespace gfx::gl {

/// Keeps the device's copies of textures and depth buffers in step with main memory.
///
/// The top row of every picture is OpenGL's row 0. So textures, viewports, scissor rectangles and read-backs need no
/// turning over; the vertex shader and the presenting do it.
/// Whether the driver keeps DXT1, DXT3 and DXT5 textures as they are. Only with a current context.
bool takes_compressed_textures();

class Surfaces : public std::enable_shared_from_this<Surfaces> {
 public:
  Surfaces(std::shared_ptr<Bin> bin, Geometry& geometry);

  bool is_current(const Texture& texture) const { return !texture.changed_ && texture.object_.belongs_to(bin_); }

  /// Hands over what changed, and returns the name of the device's copy.
  uint32_t upload(Texture& texture);
  uint32_t upload(DepthBuffer& buffer);
  void download(Texture& texture, Layer layer);

  /// Makes a texture's top level the colour image of the framebuffer at `binding`.
  void attach(uint32_t binding, Texture& texture, int face);
  static void mark_drawn(Texture& texture, int face) { texture.store({.face = face}).drawn = true; }

  void wipe_targets();

 private:
  void allocate(Texture& texture);
  void send(Texture& texture, Layer layer, const math::Rect& area);
  /// Where the driver has no block compression, the blocks reach it decoded.
  void send_blocks(Texture& texture, Layer layer);
  static void for_each_layer(const Texture& texture, auto action);

  std::shared_ptr<Bin> bin_;
  Geometry& geometry_;
  std::vector<std::weak_ptr<Texture>> targets_;
  bool clears_textures_;  ///< OpenGL can fill a texture with zeros without being sent them.
  bool takes_blocks_;
};

}  // namespace gfx::gl
