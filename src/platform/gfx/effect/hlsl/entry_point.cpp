#include "platform/gfx/effect/hlsl/entry_point.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <optional>
#include <set>

#include "platform/gfx/effect/hlsl/lexer.h"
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
  if (values.empty()) throw SourceError(line, fmt::format("no value for {}", parameter.name));
  const bool is_bool = parameter.type.name.starts_with("bool");
  std::vector<std::string> parts;
  for (double value : values) {
    // Doubles print with every digit that they need, so that the shader sees the effect's float.
    parts.push_back(is_bool ? (value != 0 ? "true" : "false") : fmt::format("{}", value));
  }
  if (parts.size() == 1) return fmt::format("(({}){})", parameter.type.name, parts[0]);
  return fmt::format("{}({})", parameter.type.name, fmt::join(parts, ", "));
}

/// A declaration of the source's top level, by its tokens.
struct Declaration {
  size_t first = 0;
  size_t end = 0;
  /// The function that it declares or defines, or the structure that it alone defines; empty for a global, which
  /// every shader keeps, since the parameters lie in the shaders' constants in the order of their declarations.
  std::string defines;
};

bool opens(const Token& token) { return token.is("(") || token.is("[") || token.is("{"); }
bool closes(const Token& token) { return token.is(")") || token.is("]") || token.is("}"); }

/// `struct Name { ... };`, with no variable declared after it.
std::string structure_defined(const std::vector<Token>& tokens, const Declaration& declaration) {
  const bool alone = declaration.end - declaration.first >= 5 && tokens[declaration.first].text == "struct" &&
                     tokens[declaration.first + 1].kind == Token::Kind::Name &&
                     tokens[declaration.first + 2].is("{") && tokens[declaration.end - 2].is("}") &&
                     tokens[declaration.end - 1].is(";");
  return alone ? tokens[declaration.first + 1].text : std::string();
}

/// The declarations that the tokens make, or nothing when they end inside one or close more than they open.
std::optional<std::vector<Declaration>> declarations_of(const std::vector<Token>& tokens) {
  std::vector<Declaration> found;
  Declaration current;
  bool named = true;  ///< No `=` or `:` yet, before which a name and a bracket declare a function.
  bool body = false;   ///< A brace after a function's parameters.
  int depth = 0;
  const auto finish = [&](size_t end) {
    current.end = end;
    if (current.defines.empty()) current.defines = structure_defined(tokens, current);
    found.push_back(std::move(current));
    current = Declaration{.first = end};
    named = true;
    body = false;
  };
  for (size_t i = 0; i < tokens.size() && tokens[i].kind != Token::Kind::End; ++i) {
    const Token& token = tokens[i];
    if (depth == 0) {
      if (token.is("(") && named && current.defines.empty() && i > current.first &&
          tokens[i - 1].kind == Token::Kind::Name)
        current.defines = tokens[i - 1].text;
      if ((token.is("=") || token.is(":")) && current.defines.empty()) named = false;
      if (token.is("{") && !current.defines.empty()) body = true;
      if (token.is(";")) {
        finish(i + 1);
        continue;
      }
    }
    if (opens(token)) ++depth;
    if (closes(token) && --depth < 0) return std::nullopt;
    if (depth == 0 && body && token.is("}")) finish(i + 1);
  }
  if (depth != 0 || tokens[current.first].kind != Token::Kind::End) return std::nullopt;
  return found;
}

/// Which declarations the globals and the function `entry` reach, through the names that they use.
std::vector<bool> reached(const std::vector<Token>& tokens, const std::vector<Declaration>& declarations,
                          std::string_view entry) {
  std::multimap<std::string_view, size_t> by_name;
  for (size_t i = 0; i < declarations.size(); ++i) by_name.emplace(declarations[i].defines, i);
  std::vector<bool> kept(declarations.size(), false);
  std::vector<size_t> to_visit;
  const auto keep = [&](std::string_view name) {
    for (auto [at, end] = by_name.equal_range(name); at != end; ++at) {
      if (kept[at->second]) continue;
      kept[at->second] = true;
      to_visit.push_back(at->second);
    }
  };
  keep("");
  keep(entry);
  std::set<std::string_view> seen;
  while (!to_visit.empty()) {
    const Declaration& declaration = declarations[to_visit.back()];
    to_visit.pop_back();
    for (size_t i = declaration.first; i < declaration.end; ++i) {
      if (tokens[i].kind == Token::Kind::Name && seen.insert(tokens[i].text).second) keep(tokens[i].text);
    }
  }
  return kept;
}

}  // namespace

std::string reached_source(std::string_view hlsl, std::string_view entry) {
  std::vector<Token> tokens;
  try {
    tokens = tokenize(hlsl);
  } catch (const SourceError&) {
    return std::string(hlsl);
  }
  const std::optional<std::vector<Declaration>> declarations = declarations_of(tokens);
  if (!declarations) return std::string(hlsl);
  const std::vector<bool> kept = reached(tokens, *declarations, entry);
  std::string source(hlsl);
  for (size_t i = 0; i < declarations->size(); ++i) {
    if (kept[i]) continue;
    const Declaration& declaration = (*declarations)[i];
    const size_t end = tokens[declaration.end - 1].offset + tokens[declaration.end - 1].length;
    for (size_t at = tokens[declaration.first].offset; at < end; ++at) {
      if (source[at] != '\n') source[at] = ' ';
    }
  }
  return source;
}

const FunctionSyntax& compiled_function(const std::vector<FunctionSyntax>& functions, const CompileSyntax& compile) {
  bool named = false;
  for (const FunctionSyntax& function : functions) {
    if (function.name != compile.function) continue;
    named = true;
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
      arguments.push_back(literal(parameter, compile.arguments[next_argument++], compile.line));
      continue;
    }
    std::string text = parameter.modifiers + declarator(parameter.type, parameter.name);
    if (!parameter.semantic.empty()) text += " : " + parameter.semantic;
    parameters.push_back(std::move(text));
    arguments.push_back(parameter.name);
  }
  const bool returns = function.result.name != "void";
  return fmt::format("\n{} {}({}){} {{ {}{}({}); }}\n", function.result.name, name, fmt::join(parameters, ", "),
                     function.semantic.empty() ? "" : " : " + function.semantic, returns ? "return " : "",
                     function.name, fmt::join(arguments, ", "));
}

}  // namespace gfx::effect::hlsl
