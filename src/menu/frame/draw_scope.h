#pragma once

#include <cstdint>

#include "device/graphics/application.h"
#include "device/graphics/resources/texture.h"
#include "device/graphics/screen_quad.h"
#include "platform/gfx/scoped.h"
#include "platform/gfx/state.h"

namespace menu2 {

/// Images that are loaded while this lives are not reduced by the graphics settings.
class [[nodiscard]] FullSizeTextureScope {
 public:
  FullSizeTextureScope() { TextureSizeDivisor = 1; }
  ~FullSizeTextureScope() { TextureSizeDivisor = saved_ != 0 ? saved_ : 1; }
  FullSizeTextureScope(const FullSizeTextureScope&) = delete;
  FullSizeTextureScope& operator=(const FullSizeTextureScope&) = delete;

 private:
  int32_t saved_ = TextureSizeDivisor;
};

/// The state that widgets and appearances are drawn in: alpha blending, wrapping textures, and no test that could
/// reject a pixel. All is put back when the scope ends.
class [[nodiscard]] DrawStateScope {
 public:
  explicit DrawStateScope(bool linear_filter);

 private:
  gfx::State& state_ = D3D_State();
  gfx::Scoped<gfx::Cull> cull_{state_.cull, gfx::Cull::CounterClockwise};
  gfx::Scoped<bool> lighting_{state_.lighting, false};
  gfx::Scoped<gfx::Depth> depth_{state_.depth};
  gfx::Scoped<bool> blending_{state_.blend.enabled, true};
  gfx::Scoped<gfx::BlendFunction> blend_{state_.blend.color, gfx::alpha_blending};
  gfx::Scoped<gfx::AlphaTest> alpha_test_{state_.alpha_test, {.compare = gfx::Compare::GreaterEqual}};
  gfx::Scoped<bool> scissor_{state_.scissor.enabled, false};
  gfx::Scoped<gfx::Stencil> stencil_{state_.stencil, {}};
  gfx::Scoped<gfx::Sampler> sampler_{state_.samplers[0]};
  gfx::Scoped<gfx::TexturePtr> texture_{state_.textures[0]};
  FullSizeTextureScope full_size_;
};

/// Puts back the depth of screen quads and text.
class [[nodiscard]] DrawDepthScope : gfx::Scoped<float> {
 public:
  explicit DrawDepthScope(float depth = ScreenQuadDepth) : Scoped(ScreenQuadDepth, depth) {}
};

}  // namespace menu2
