#pragma once

#include <cstdint>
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

/// A preshader as the effect compiler stores one: the parameters that it reads, its literals and its instructions.
struct PreshaderSource {
  enum class Kind : uint32_t { Literal = 1, Input = 2, Output = 4, Temporary = 7 };
  struct Operand {
    Kind kind;
    unsigned index;  ///< In values: register * 4 + component.
  };
  struct Instruction {
    unsigned opcode;  ///< As the format numbers them: 0x2040 adds, 0x2050 multiplies.
    unsigned elements = 1;
    std::vector<Operand> inputs;
    Operand output;
  };

  std::vector<ShaderConstant> inputs;
  std::vector<double> literals;
  std::vector<Instruction> code;
};

/// The preshader's bytes from its version token on, as a state's expression holds them.
platform::Bytes assemble_preshader(const PreshaderSource& preshader);

/// The shader with the preshader in a comment after its version token, where a compiled effect's shaders hold it.
platform::Bytes with_preshader(platform::ByteView shader, platform::ByteView preshader);

}  // namespace formats
