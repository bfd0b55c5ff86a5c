#include "platform/gfx/effect/hlsl/reached_source.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <optional>
#include <set>

#include "platform/gfx/effect/hlsl/lexer.h"
#include "platform/gfx/effect/hlsl/source_error.h"

namespace gfx::effect::hlsl {
namespace {

using Declaration = ReachedSource::Declaration;

bool opens(const Token& token) { return token.is("(") || token.is("[") || token.is("{"); }
bool closes(const Token& token) { return token.is(")") || token.is("]") || token.is("}"); }

/// The tokens from `first` to `end` make a declaration of the source.
Declaration declaration_of(const std::vector<Token>& tokens, size_t first, size_t end, std::string defines,
                           size_t offset) {
  // `struct Name { ... };`, with no variable declared after it, defines the structure alone.
  const bool structure = defines.empty() && end - first >= 5 && tokens[first].text == "struct" &&
                         tokens[first + 1].kind == Token::Kind::Name && tokens[first + 2].is("{") &&
                         tokens[end - 2].is("}") && tokens[end - 1].is(";");
  Declaration declaration{.begin = offset + tokens[first].offset,
                          .end = offset + tokens[end - 1].offset + tokens[end - 1].length,
                          .defines = structure ? tokens[first + 1].text : std::move(defines)};
  std::set<std::string_view> names;
  for (size_t i = first; i < end; ++i) {
    if (tokens[i].kind == Token::Kind::Name && names.insert(tokens[i].text).second)
      declaration.names.push_back(tokens[i].text);
  }
  return declaration;
}

/// The declarations of the source from `offset`, where one begins, or nothing when it ends inside one, closes more
/// brackets than it opens or holds what is not a token.
std::optional<std::vector<Declaration>> declarations_of(std::string_view hlsl, size_t offset) {
  std::vector<Token> tokens;
  try {
    tokens = tokenize(hlsl.substr(offset));
  } catch (const SourceError&) {
    return std::nullopt;
  }
  std::vector<Declaration> found;
  size_t first = 0;
  std::string defines;
  bool named = true;       ///< No `=` or `:` yet, before which a name and a bracket declare a function.
  bool body = false;       ///< A brace after a function's parameters.
  bool structure = false;  ///< A brace before them, of a structure defined in place.
  int depth = 0;
  const auto finish = [&](size_t end) {
    // A function whose result is a structure defined in place defines that structure too, for the functions after
    // it: the declaration is kept as a global is.
    if (structure) defines.clear();
    found.push_back(declaration_of(tokens, first, end, std::exchange(defines, {}), offset));
    first = end;
    named = true;
    body = false;
    structure = false;
  };
  for (size_t i = 0; tokens[i].kind != Token::Kind::End; ++i) {
    const Token& token = tokens[i];
    if (depth == 0) {
      if (token.is("(") && named && defines.empty() && i > first && tokens[i - 1].kind == Token::Kind::Name)
        defines = tokens[i - 1].text;
      if ((token.is("=") || token.is(":")) && defines.empty()) named = false;
      if (token.is("{")) (defines.empty() ? structure : body) = true;
      if (token.is(";")) {
        finish(i + 1);
        continue;
      }
    }
    if (opens(token)) ++depth;
    if (closes(token) && --depth < 0) return std::nullopt;
    if (depth == 0 && body && token.is("}")) finish(i + 1);
  }
  if (tokens[first].kind != Token::Kind::End) return std::nullopt;
  return found;
}

/// Which declarations the globals and the function `entry` reach, through the names that they use.
std::vector<bool> reached(const std::vector<Declaration>& declarations, std::string_view entry) {
  std::multimap<std::string_view, size_t> by_name;
  for (size_t i = 0; i < declarations.size(); ++i) by_name.emplace(declarations[i].defines, i);
  std::vector<bool> kept(declarations.size(), false);
  std::vector<size_t> to_visit;
  std::set<std::string_view> seen;
  const auto keep = [&](std::string_view name) {
    if (!seen.insert(name).second) return;
    for (auto [at, end] = by_name.equal_range(name); at != end; ++at) {
      kept[at->second] = true;
      to_visit.push_back(at->second);
    }
  };
  keep("");
  keep(entry);
  while (!to_visit.empty()) {
    const Declaration& declaration = declarations[to_visit.back()];
    to_visit.pop_back();
    for (const std::string& name : declaration.names) keep(name);
  }
  return kept;
}

}  // namespace

std::string ReachedSource::of(std::string_view hlsl, std::string_view entry) {
  // What the earlier source shares with this one up to the end of a declaration reads the same.
  const size_t shared = std::ranges::mismatch(hlsl, source_).in1 - hlsl.begin();
  std::erase_if(declarations_, [&](const Declaration& declaration) { return declaration.end > shared; });
  const size_t read = declarations_.empty() ? 0 : declarations_.back().end;
  std::optional<std::vector<Declaration>> more = declarations_of(hlsl, read);
  if (!more) {
    source_.clear();
    declarations_.clear();
    return std::string(hlsl);
  }
  source_ = hlsl;
  std::ranges::move(*more, std::back_inserter(declarations_));
  const std::vector<bool> kept = reached(declarations_, entry);
  std::string source(hlsl);
  for (size_t i = 0; i < declarations_.size(); ++i) {
    if (kept[i]) continue;
    for (size_t at = declarations_[i].begin; at < declarations_[i].end; ++at) {
      if (source[at] != '\n') source[at] = ' ';
    }
  }
  return source;
}

}  // namespace gfx::effect::hlsl
