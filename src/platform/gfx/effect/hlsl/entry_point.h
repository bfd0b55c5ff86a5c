#pragma once

#include <string>
#include <vector>

#include "platform/gfx/effect/hlsl/syntax.h"

namespace gfx::effect::hlsl {

/// The function that `compile` names, among its overloads: the one whose `uniform` parameters take the arguments.
/// Throws `SourceError` at the compile's line when there is none.
const FunctionSyntax& compiled_function(const std::vector<FunctionSyntax>& functions, const CompileSyntax& compile);

/// HLSL of a function `name` that calls `function` with the literal arguments of `compile` in the places of its
/// uniform parameters, and hands its other parameters and its result through with their semantics: the entry point
/// of the shader.
std::string entry_point(const FunctionSyntax& function, const CompileSyntax& compile, const std::string& name);

}  // namespace gfx::effect::hlsl
