/*
 * Cuts preprocessed HLSL into tokens in one pass, each with its line and its place in the source.
 * The first character of a token decides its kind, and the rest of it is then taken as far as it
 * goes. Faults end the pass with a `SourceError` at the current line.
 */
#include "platform/gfx/effect/hlsl/lexer.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>

#include "platform/gfx/effect/hlsl/source_error.h"

namespace gfx::effect::hlsl {
namespace {

// The casts matter here and below: the <cctype> functions are undefined for negative values, which
// a plain char may hold.
bool is_digit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }
bool starts_name(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool in_name(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

constexpr std::string_view operators[] = {"<<=", ">>=", "++", "--", "&&", "||", "==", "!=", "<=", ">=", "+=",
                                          "-=",  "*=",  "/=", "%=", "&=", "|=", "^=", "<<", ">>", "::"};

// Gives the position after a number and its suffix letters: `1.5e-3f` is one token. In a
// hexadecimal number an `f` counts as a digit.
size_t number_end(std::string_view source, size_t at) {
  if (source.substr(at, 2) == "0x" || source.substr(at, 2) == "0X") {
    at += 2;
    while (at < source.size() && std::isxdigit(static_cast<unsigned char>(source[at]))) ++at;
  } else {
    while (at < source.size() && (is_digit(source[at]) || source[at] == '.')) ++at;
    if (at < source.size() && (source[at] == 'e' || source[at] == 'E')) {
      size_t exponent = at + 1;
      if (exponent < source.size() && (source[exponent] == '+' || source[exponent] == '-')) ++exponent;
      // An `e` belongs to the number only if digits follow; otherwise the number ends before it.
      if (exponent < source.size() && is_digit(source[exponent])) {
        at = exponent;
        while (at < source.size() && is_digit(source[at])) ++at;
      }
    }
  }
  while (at < source.size() && std::strchr("fFhHlLuU", source[at]) && source[at] != '\0') ++at;
  return at;
}

}  // namespace

bool equal_ignoring_case(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}

bool Token::is_word(std::string_view word) const { return kind == Kind::Name && equal_ignoring_case(text, word); }

std::vector<Token> tokenize(std::string_view source) {
  std::vector<Token> tokens;
  int line = 1;
  size_t at = 0;
  while (at < source.size()) {
    const char c = source[at];
    if (c == '\n') ++line;
    if (std::isspace(static_cast<unsigned char>(c))) {
      ++at;
      continue;
    }
    Token token{Token::Kind::Punctuation, std::string(1, c), line, at};
    size_t stop = at + 1;
    if (starts_name(c)) {
      while (stop < source.size() && in_name(source[stop])) ++stop;
      token.kind = Token::Kind::Name;
    } else if (is_digit(c) || (c == '.' && at + 1 < source.size() && is_digit(source[at + 1]))) {
      stop = number_end(source, at);
      token.kind = Token::Kind::Number;
    } else if (c == '"') {
      token.kind = Token::Kind::Text;
      token.text.clear();
      while (stop < source.size() && source[stop] != '"' && source[stop] != '\n') {
        // The backslash is dropped and the character after it is kept as it is, so `\"` does not
        // close the text and `\n` gives an n.
        if (source[stop] == '\\' && stop + 1 < source.size()) ++stop;
        token.text += source[stop++];
      }
      if (stop >= source.size() || source[stop] != '"') throw SourceError(line, "a text is not closed");
      ++stop;
    } else if (std::isprint(static_cast<unsigned char>(c))) {
      for (std::string_view op : operators) {
        // The longest match wins whatever the order of the list: at `<<=`, `<<` cannot replace the
        // three characters already found.
        if (source.substr(at, op.size()) == op && op.size() > stop - at) stop = at + op.size();
      }
    } else {
      throw SourceError(line, fmt::format("unexpected character 0x{:02X}", static_cast<unsigned char>(c)));
    }
    if (token.kind != Token::Kind::Text) token.text = source.substr(at, stop - at);
    // For a text this counts the quotes and backslashes too, so it can exceed the size of `text`.
    token.length = stop - at;
    tokens.push_back(std::move(token));
    at = stop;
  }
  // The closing token stands just past the source, on its last line, so a fault at the end still
  // has a line.
  tokens.push_back({Token::Kind::End, "", line, source.size(), 0});
  return tokens;
}

}  // namespace gfx::effect::hlsl
