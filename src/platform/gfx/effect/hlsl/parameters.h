#pragma once

#include <map>
#include <string>

#include "platform/gfx/effect/description.h"
#include "platform/gfx/effect/hlsl/syntax.h"

namespace gfx::effect::hlsl {

using Structs = std::map<std::string, const StructSyntax*, std::less<>>;

/// A parameter or annotation as D3DX describes it, with its initial value; objects other than strings and samplers'
/// states are left to the caller. `words_left` is what the effect may still hold, and shrinks by this one's words.
/// Throws `SourceError`.
Parameter make_parameter(const VariableSyntax& variable, const Structs& structs, uint64_t& words_left);

/// The constant registers that a parameter takes in the shaders: a register for each scalar, vector, and row of a
/// row-major or column of a column-major matrix, of every element and member.
uint32_t constant_registers(const Parameter& parameter);

/// The bindings that carry a parameter's words into the GLSL uniform of that name, placed in the registers that the
/// HLSL gives the parameter, if any.
std::vector<UniformBinding> uniform_bindings(const Parameter& parameter, int index, const std::string& uniform,
                                             std::optional<VariableSyntax::ConstantRegister> placed);

}  // namespace gfx::effect::hlsl
