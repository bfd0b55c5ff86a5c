/*
 * Picks the overload that a compile statement means and writes the HLSL of a wrapper around it,
 * with the uniform arguments baked in as literals. `compiled_function` comes first: it matches the
 * count of arguments against the count of uniform parameters, and `entry_point` relies on that
 * match when it hands the arguments out.
 */
#include "platform/gfx/effect/hlsl/entry_point.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/gfx/effect/hlsl/source_error.h"

namespace gfx::effect::hlsl {
namespace {

size_t uniform_count(const FunctionSyntax& function) {
  return std::ranges::count_if(function.parameters, &ParameterSyntax::is_uniform);
}

std::string declarator(const TypeSyntax& type, const std::string& name) {
  std::string text = type.name + " " + name;
  for (uint32_t size : type.array) text += fmt::format("[{}]", size);
  return text;
}

/// A literal of the parameter's type: `true`, `2`, `float3(1, 0.5, 0)`.
std::string literal(const ParameterSyntax& parameter, const std::vector<double>& values, int line) {
  // An argument without values has no spelling in HLSL, so it stops here.
  if (values.empty()) throw SourceError(line, fmt::format("no value for {}", parameter.name));
  const bool is_bool = parameter.type.name.starts_with("bool");
  std::vector<std::string> parts;
  for (double value : values) {
    // Doubles print with every digit that they need, so that the shader sees the effect's float.
    parts.push_back(is_bool ? (value != 0 ? "true" : "false") : fmt::format("{}", value));
  }
  // One value is cast, so that it fills a vector too: 0.5 for a float3 gives `((float3)0.5)`.
  if (parts.size() == 1) return fmt::format("(({}){})", parameter.type.name, parts[0]);
  return fmt::format("{}({})", parameter.type.name, fmt::join(parts, ", "));
}

}  // namespace

const FunctionSyntax& compiled_function(const std::vector<FunctionSyntax>& functions, const CompileSyntax& compile) {
  bool named = false;
  for (const FunctionSyntax& function : functions) {
    if (function.name != compile.function) continue;
    named = true;
    // The first overload in source order with the right count wins; types are not compared.
    if (uniform_count(function) == compile.arguments.size()) return function;
  }
  if (!named) throw SourceError(compile.line, fmt::format("there is no function {}", compile.function));
  throw SourceError(compile.line,
                    fmt::format("{} takes no {} uniform arguments", compile.function, compile.arguments.size()));
}

std::string entry_point(const FunctionSyntax& function, const CompileSyntax& compile, const std::string& name) {
  std::vector<std::string> parameters;
  std::vector<std::string> arguments;
  size_t next_argument = 0;
  for (const ParameterSyntax& parameter : function.parameters) {
    if (parameter.is_uniform) {
      // Arguments go to the uniform parameters in order. The index is not checked, so the counts
      // must agree already.
      arguments.push_back(literal(parameter, compile.arguments[next_argument++], compile.line));
      continue;
    }
    // The modifiers are joined without a space, so they must end in one of their own.
    std::string text = parameter.modifiers + declarator(parameter.type, parameter.name);
    if (!parameter.semantic.empty()) text += " : " + parameter.semantic;
    parameters.push_back(std::move(text));
    arguments.push_back(parameter.name);
  }
  const bool returns = function.result.name != "void";
  // A void function is called without `return`. For a pixel function the text may read `float4
  // main(float2 uv : TEXCOORD0) : COLOR0 { return ps(uv, ((float)2)); }`.
  return fmt::format("\n{} {}({}){} {{ {}{}({}); }}\n", function.result.name, name, fmt::join(parameters, ", "),
                     function.semantic.empty() ? "" : " : " + function.semantic, returns ? "return " : "",
                     function.name, fmt::join(arguments, ", "));
}

}  // namespace gfx::effect::hlsl
