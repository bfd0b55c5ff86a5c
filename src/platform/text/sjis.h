#pragma once

#include <algorithm>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

/// Code page 932, the encoding of all text inside the game and its files.
///
/// The second byte of a two-byte character can equal a backslash, a bracket or a letter, so text is searched, cut and
/// folded only through these functions, which go character by character.
namespace sjis {

constexpr bool is_lead_byte(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

/// The first character of a text: two bytes, or one (a lead byte that ends the text too), or none of an empty text.
constexpr std::string_view first_character(std::string_view text) {
  return text.substr(0, !text.empty() && is_lead_byte(text.front()) ? 2 : 1);
}

/// Lets a loop go through a text's characters: `for (std::string_view c : sjis::Characters(text))`.
class Characters {
 public:
  struct End {};

  constexpr explicit Characters(std::string_view text) : rest_(text) {}

  constexpr Characters begin() const { return *this; }
  constexpr End end() const { return {}; }
  constexpr std::string_view operator*() const { return first_character(rest_); }
  constexpr void operator++() { rest_.remove_prefix(first_character(rest_).size()); }
  constexpr bool operator==(End) const { return rest_.empty(); }

 private:
  std::string_view rest_;
};

/// The offset of the first one-byte character that is in `set`, or npos. `from` lies on a character boundary.
size_t find_first_of(std::string_view text, std::string_view set, size_t from = 0);
size_t find_last_of(std::string_view text, std::string_view set);

/// The offset of the first occurrence of `part` that starts on a character boundary, or npos.
size_t find(std::string_view text, std::string_view part, size_t from = 0);

/// The longest run of whole characters that fits into `max_bytes`.
std::string_view truncate(std::string_view text, size_t max_bytes);

/// The text in a fixed-size field of a stored record: up to its first zero byte, or all of it.
std::string_view from_field(std::span<const char> field);

/// Stores as much of a text as fits in front of a terminator, and fills the rest of the field with zeros.
void to_field(std::span<char> field, std::string_view text);

// Case is that of the ASCII letters only.
std::string to_lower(std::string_view text);
std::string to_upper(std::string_view text);
int compare_ignoring_case(std::string_view a, std::string_view b);
bool equal_ignoring_case(std::string_view a, std::string_view b);
bool starts_with_ignoring_case(std::string_view text, std::string_view prefix);

/// Orders the keys of a map or set whose names ignore case.
struct LessIgnoringCase {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const { return compare_ignoring_case(a, b) < 0; }
};

// These two write a question mark for what they cannot convert.
std::string to_utf8(std::string_view text);
std::string from_utf8(std::string_view utf8);

/// Nothing when the text would not come back unchanged from `to_utf8`.
std::optional<std::string> from_utf8_exactly(std::string_view utf8);

/// The Unicode value of one character; nothing when the code page does not define it.
std::optional<char32_t> code_point(std::string_view character);

template <size_t Size>
struct Utf8Literal {
  consteval Utf8Literal(const char (&text)[Size]) { std::copy_n(text, Size, bytes); }
  char bytes[Size];
};

}  // namespace sjis

/// `"確認"_sjis` is the literal in code page 932. It is converted once and stays valid until the process ends.
template <sjis::Utf8Literal Literal>
const std::string& operator""_sjis() {
  static const auto* const text = new std::string(sjis::from_utf8({Literal.bytes, sizeof Literal.bytes - 1}));
  return *text;
}
