#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/data/bytes.h"
#include "platform/gfx/effect/description.h"

namespace formats {

/// An entry of a shader's constant table: the parameter that fills registers `first` to `first + count - 1`.
struct ShaderConstant {
  enum class Registers { Bool, Int4, Float4, Sampler };

  std::string name;
  Registers registers = Registers::Float4;
  unsigned first = 0;
  unsigned count = 1;
  gfx::effect::ParameterClass parameter_class = gfx::effect::ParameterClass::Vector;
  gfx::effect::ParameterType type = gfx::effect::ParameterType::Float;
  unsigned rows = 1;
  unsigned columns = 4;
  unsigned elements = 0;
};

/// Direct3D 9 shader bytecode from its assembly language, with the constant table given. Throws with the assembler's
/// message when the source is wrong.
platform::Bytes assemble_shader(std::string_view source, const std::vector<ShaderConstant>& constants = {});

}  // namespace formats
