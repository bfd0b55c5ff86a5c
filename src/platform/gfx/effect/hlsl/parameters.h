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

/// The bindings that carry a parameter's words into the GLSL uniform of that name, placed in the registers that the
/// HLSL gives the parameter, if any.
std::vector<UniformBinding> uniform_bindings(const Parameter& parameter, int index, const std::string& uniform,
                                             std::optional<VariableSyntax::ConstantRegister> placed);

}  // namespace gfx::effect::hlsl
