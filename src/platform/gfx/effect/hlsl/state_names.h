#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/gfx/effect/description.h"

namespace gfx::effect::hlsl {

/// What the value of a state is, for reading the words that stand for it: `SrcAlpha`, `RED | GREEN`, `TRUE`.
enum class StateValue : uint8_t {
  Number,  ///< an integer or a float, no words
  Bool,
  Color,  ///< a D3DCOLOR, or a float4 with a component each
  Vector,
  Blend,
  BlendOp,
  Compare,
  Cull,
  Fill,
  Shade,
  Fog,
  Stencil,
  DepthBuffer,
  MaterialSource,
  ColorWrite,
  Wrap,
  VertexBlend,
  PatchEdge,
  Degree,
  Address,
  Filter,
  TextureOp,
  TextureArgument,
  TexCoordIndex,
  TransformFlags,
  LightType,
  Shader,
  Texture,
  Sampler,
  Matrix,
  Constants,  ///< registers of a shader: numbers, four to a register
};

struct StateName {
  StateClass state_class;
  uint32_t operation;
  StateValue value;
  bool indexed;  ///< Takes `[n]`: a stage, sampler, light, transform or clip plane.
};

/// A state of a pass, or of a `sampler_state` block when `in_sampler_state`; by its name in any case, as the
/// effect's states name it.
std::optional<StateName> find_state(std::string_view name, bool in_sampler_state);

/// The number of a word that a state of this kind takes (`SrcAlpha` is 5 for a blend), in any case.
std::optional<uint32_t> find_state_word(StateValue value, std::string_view word);

}  // namespace gfx::effect::hlsl
