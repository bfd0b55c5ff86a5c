#pragma once

#include <optional>

#include "platform/gfx/render_states.h"

namespace gfx::gl {

/// Sets the states that OpenGL has switches for. A group that is set already costs one comparison.
class Pipeline {
 public:
  Pipeline();

  void set(const Viewport& viewport);
  void set(const Scissor& scissor);
  void set(Cull cull);
  void set(const ColorMask& mask);
  void set(const Blend& blend);
  /// Leaves the constant bias to the vertex shader.
  void set(const Depth& depth);
  void set(const Stencil& stencil);
  void set_clipping(bool clipping);

 private:
  std::optional<Viewport> viewport_;
  std::optional<Scissor> scissor_;
  std::optional<Cull> cull_;
  std::optional<ColorMask> color_mask_;
  std::optional<Blend> blend_;
  std::optional<Depth> depth_;
  std::optional<Stencil> stencil_;
  std::optional<bool> clipping_;
};

}  // namespace gfx::gl
