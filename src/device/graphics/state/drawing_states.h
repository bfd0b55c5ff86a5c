#pragma once

#include <cstdint>

#include "device/graphics/application.h"
#include "device/graphics/state/blends.h"
#include "platform/gfx/scoped.h"
#include "platform/gfx/state.h"

/// The states that 2D and 3D drawing start from. Each holds until its scope ends, and sets the texture filters that the
/// player has chosen.
namespace velmo::graphic {

/// What the two have in common: back faces dropped, alpha blending, no alpha test and no depth bias.
class common_state_t {
 protected:
  gfx::State& state_ = D3D_State();

 private:
  gfx::Scoped<gfx::Cull> cull_{state_.cull, gfx::Cull::CounterClockwise};
  gfx::Scoped<float> depth_bias_{state_.depth.bias, 0};
  gfx::Scoped<float> slope_bias_{state_.depth.slope_bias, 0};
  gfx::Scoped<uint32_t> alpha_reference_{state_.alpha_test.reference, 1};
  gfx::Scoped<bool> alpha_test_{state_.alpha_test.enabled, false};
  gfx::Scoped<bool> blending_{state_.blend.enabled, true};
  scoped_blend_ex_t blend_{raw_blend_ex_t::standard};
};

/// For 2D drawing: no light, fog or depth, and clamped textures. The filters stay as they are afterwards.
class [[nodiscard]] flat_state_t : common_state_t {
 public:
  flat_state_t();

 private:
  gfx::Scoped<bool> lighting_{state_.lighting, false};
  gfx::Scoped<bool> specular_{state_.specular, false};
  gfx::Scoped<bool> fog_{state_.fog.enabled, false};
  gfx::Scoped<bool> depth_test_{state_.depth.test, false};
  gfx::Scoped<bool> depth_write_{state_.depth.write, false};
  gfx::Scoped<gfx::Address> address_u_{state_.samplers[0].address_u, gfx::Address::Clamp};
  gfx::Scoped<gfx::Address> address_v_{state_.samplers[0].address_v, gfx::Address::Clamp};
};

/// For 3D drawing: lit and depth-tested. It also puts back what a field's environment sets meanwhile.
class [[nodiscard]] scene_state_t : common_state_t {
 public:
  scene_state_t();

 private:
  gfx::Scoped<bool> lighting_{state_.lighting, true};
  gfx::Scoped<bool> depth_test_{state_.depth.test, true};
  gfx::Scoped<bool> depth_write_{state_.depth.write, true};

  gfx::Scoped<uint32_t> ambient_{state_.ambient};
  gfx::Scoped<bool> specular_{state_.specular};
  gfx::Scoped<gfx::Fog> fog_{state_.fog};
  gfx::Scoped<gfx::LightSlot> light_{state_.lights[0]};
  gfx::Scoped<gfx::Filter> min_filter_{state_.samplers[0].min_filter};
  gfx::Scoped<gfx::Filter> mag_filter_{state_.samplers[0].mag_filter};
  gfx::Scoped<uint32_t> anisotropy_{state_.samplers[0].max_anisotropy};
};

}  // namespace velmo::graphic
