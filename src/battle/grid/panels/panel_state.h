#pragma once

#include <cstdint>

#include "device/graphics/application.h"
#include "device/graphics/state/blends.h"
#include "platform/gfx/scoped.h"
#include "platform/gfx/state.h"

namespace velmo::grid {

/// What every panel draw starts from: through the scene's world and camera, unlit, both faces, and tested against the
/// scene's depth without writing it. The caller sets the test itself, pass by pass.
class [[nodiscard]] panel_state_t {
 public:
  panel_state_t(gfx::Compare alpha_compare, int32_t blend_index)
      : blend_(blend_index), alpha_test_(state_.alpha_test, {true, alpha_compare, 0}) {}

  /// Turns the depth test on or off for the next draws.
  void set_depth_test(bool on) { state_.depth.test = on; }
  void set_blend(int32_t blend_index) { graphic::apply_blend(graphic::raw_blend_t::preset(blend_index)); }

 private:
  gfx::State& state_ = D3D_State();
  gfx::Scoped<bool> lighting_{state_.lighting, false};
  gfx::Scoped<gfx::Fog> fog_{state_.fog, gfx::Fog{}};
  gfx::Scoped<gfx::Cull> cull_{state_.cull, gfx::Cull::None};
  gfx::Scoped<bool> blending_{state_.blend.enabled, true};
  graphic::scoped_blend_t blend_;
  gfx::Scoped<gfx::AlphaTest> alpha_test_;
  gfx::Scoped<gfx::Depth> depth_{state_.depth, {true, false, gfx::Compare::LessEqual}};
};

/// Texture filtering of panels: linear, with linear mipmaps while the setting asks for them.
class [[nodiscard]] panel_sampling_t {
 public:
  panel_sampling_t();

 private:
  gfx::Scoped<gfx::Sampler> sampler_;
};

}  // namespace velmo::grid
