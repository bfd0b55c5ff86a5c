#pragma once

#include <string_view>
#include <vector>

#include "platform/gfx/effect/description.h"

/// What the small effects of the effect tests share: a picture moved by a matrix and tinted.
namespace gfx::effect {

/// Moves the position by the matrix in c0 to c3 and hands on the first texture coordinates.
inline constexpr std::string_view moving_shader = R"(vs_2_0
dcl_position v0
dcl_texcoord0 v1
m4x4 oPos, v0, c0
mov oT0, v1
)";

/// The picture on s0 times the tint in c0, with its alpha from c1.
inline constexpr std::string_view tinting_shader = R"(ps_2_0
dcl t0
dcl_2d s0
texld r0, t0, s0
mul r0, r0, c0
mov r0.w, c1.x
mov oC0, r0
)";

/// The texture parameter "Picture".
inline Parameter picture_parameter() {
  return {.name = "Picture",
          .type = ParameterType::Texture,
          .parameter_class = ParameterClass::Object,
          .objects = {std::monostate{}}};
}

/// The sampler parameter "PictureSampler", with the states of its `sampler_state` block.
inline Parameter picture_sampler(std::vector<StateAssignment> states) {
  return {.name = "PictureSampler",
          .type = ParameterType::Sampler2D,
          .parameter_class = ParameterClass::Object,
          .objects = {Parameter::Sampler{std::move(states)}}};
}

}  // namespace gfx::effect
