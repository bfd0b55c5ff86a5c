#pragma once

#include <string>
#include <string_view>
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

/// `hlsl` with the functions and structures that the function `entry` does not reach, through the names that it and
/// every global use, blanked out: the compiler makes the same shader of it and parses less. Line breaks and offsets
/// stay, so that its faults keep their lines. The source as it is when its top level does not read as declarations.
std::string reached_source(std::string_view hlsl, std::string_view entry);

}  // namespace gfx::effect::hlsl
