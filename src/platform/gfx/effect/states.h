#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/gfx/effect/description.h"

/// The states that an effect's passes and samplers may assign, in the order of the effect compiler's state numbers.
namespace gfx::effect {

struct StateInfo {
  StateClass state_class;
  uint32_t operation;     ///< Direct3D's number within the class.
  std::string_view name;  ///< As effect files spell it: `ZEnable`, `AddressU`, `VertexShaderConstantF`.
};

/// The state that the binary format numbers so, or none.
const StateInfo* state_of_number(uint32_t number);

/// The number that the binary format gives a state; for a transform, that of the first of its kind.
std::optional<uint32_t> state_number(StateClass state_class, uint32_t operation);

/// The state that an effect file names so, ignoring case, or none.
const StateInfo* state_named(std::string_view name);

/// The name of what an assignment sets, without its index.
std::string_view state_name(StateClass state_class, uint32_t operation);

/// D3DX's names of types and classes: `float`, `sampler2D`; `scalar`, `matrix_rows`.
std::string_view type_name(ParameterType type);
std::string_view class_name(ParameterClass parameter_class);

}  // namespace gfx::effect
