#pragma once

#include <cstdint>
#include <memory>

#include "platform/gfx/gl/object.h"
#include "platform/gfx/gl/surfaces.h"
#include "platform/gfx/texture.h"
#include "platform/gfx/texture_stage.h"

namespace gfx::gl {

/// Where draws, clears and copies go. Its caller flushes the geometry before each change.
class Framebuffer {
 public:
  Framebuffer(const std::shared_ptr<Bin>& bin, Surfaces& surfaces);

  void set_target(TexturePtr target, int face);
  void set_depth_buffer(DepthBufferPtr buffer);

  math::Rect bounds() const { return target_->bounds(); }
  bool has_depth() const { return depth_buffer_ != nullptr; }
  /// Has a one for each stencil bit of the depth buffer's format.
  uint32_t stencil_mask() const;

  /// Comes before each draw and clear.
  void open();

  // The scissor test must be off for these two.
  void copy(Texture& source, const math::Rect& from, Texture& destination, const math::Rect& to, Filter filter);
  /// The scissor test must be off, and the colour mask let every channel through.
  void fill(Texture& texture, uint32_t argb);
  /// Stretches a picture over a window's framebuffer, whose rows run upwards.
  void show(Texture& picture, uint32_t window, math::Size size);

 private:
  DepthBuffer& fitting_depth_buffer();
  void blit(Texture& source, const math::Rect& from, const math::Rect& to, Filter filter);

  Surfaces& surfaces_;
  Object drawing_;
  Object copy_source_;
  Object copy_destination_;
  TexturePtr target_;
  int face_ = 0;
  DepthBufferPtr depth_buffer_;
  DepthBufferPtr stand_in_;
  bool attached_ = false;
  bool bound_ = false;
};

}  // namespace gfx::gl
