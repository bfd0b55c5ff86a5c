#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace gfx::effect::hlsl {

struct Token {
  enum class Kind { Name, Number, Text, Punctuation, End };

  Kind kind = Kind::End;
  std::string text;  ///< A text's without its quotes and with its escapes resolved.
  int line = 0;
  size_t offset = 0;  ///< Into the source, of its first character.
  size_t length = 0;  ///< In the source.

  bool is(std::string_view punctuation) const { return kind == Kind::Punctuation && text == punctuation; }
  /// A name, compared as the effect compiler compares its own words: ignoring case.
  bool is_word(std::string_view word) const;
};

/// The tokens of preprocessed HLSL, ending with one of kind `End`. Throws `SourceError` at a character that begins
/// no token.
std::vector<Token> tokenize(std::string_view source);

bool equal_ignoring_case(std::string_view a, std::string_view b);

}  // namespace gfx::effect::hlsl
