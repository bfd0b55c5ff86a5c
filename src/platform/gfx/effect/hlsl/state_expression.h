#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/gfx/effect/description.h"
#include "platform/gfx/effect/hlsl/syntax.h"

namespace gfx::effect::hlsl {

/// What the names of a state's expression stand for, besides the effect's parameters.
struct ExpressionNames {
  /// A static constant's literal value, or none.
  std::function<const std::vector<double>*(std::string_view)> constant;
  /// A word of the state's own values (`SrcAlpha`), or none.
  std::function<std::optional<uint32_t>(std::string_view)> word;
};

/// The value of a state given as an expression: the parameter or part of one that it names, or the program that
/// works it out from the parameters, whose output values 0 to `width - 1` are the state's value.
/// Throws `SourceError` at `line` for what it cannot work out.
std::variant<ParameterReference, Preshader> state_expression(const ExpressionSyntax& expression,
                                                             const Description& effect, const ExpressionNames& names,
                                                             uint8_t width, int line);

/// The program that works the expression out, even where it names just a parameter: for a value that a state takes
/// as a number, such as the element of an array of shaders that a state chooses.
Preshader expression_program(const ExpressionSyntax& expression, const Description& effect,
                             const ExpressionNames& names, uint8_t width, int line);

/// The numbers of an initialiser that holds numbers and constants only, as the effect compiler works it out when
/// it builds the effect: braces and matrix constructors give their values one after the other, row by row, and the
/// operators and functions of a state's expression work on matrices and arrays value by value. Each value worked out
/// takes one of `values_left`. Throws `SourceError` at `line` for what cannot be worked out so, or when they run out.
std::vector<double> initial_value(const ExpressionSyntax& expression, const ExpressionNames& names, int line,
                                  uint64_t& values_left);

}  // namespace gfx::effect::hlsl
