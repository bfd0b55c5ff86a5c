/*
 * Splits Shift-JIS text into characters, line breaks, colour codes and icon codes. MarkupScanner
 * keeps its place only in the view of the remaining text, which must therefore outlive it, and
 * each helper takes what it reads off the front. The colour functions below work without a
 * scanner.
 */
#include "device/font/markup.h"

#include "platform/image/argb.h"
#include "platform/text/sjis.h"

namespace {

/// The letters after f go on counting.
std::optional<uint32_t> DigitValue(std::string_view character) {
  if (character.size() != 1) return std::nullopt;
  const char c = character.front();
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'z') return c - 'a' + 10;
  // Thus G counts as 16, and the code [1G] has the value 1 * 16 + 16 = 32.
  if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
  return std::nullopt;
}

}  // namespace

std::optional<MarkupElement> MarkupScanner::Next() {
  using enum MarkupElement::Kind;
  while (!rest_.empty()) {
    std::string_view character = TakeCharacter();
    // Testing the first byte of a whole character keeps the second byte of a two-byte one, which
    // can equal a backslash, from being taken for mark-up.
    switch (character.front()) {
      case '\r':
        if (rest_.starts_with('\n')) rest_.remove_prefix(1);
        [[fallthrough]];
      case '\n': return MarkupElement{LineBreak};
      case '[': return MarkupElement{.kind = Colour, .value = TakeNumber()};
      case '{': return MarkupElement{.kind = Icon, .value = TakeNumber()};
      case '\\': character = TakeCharacter();
    }
    // A backslash at the end leaves the character empty. That, half a two-byte character and a
    // zero byte are skipped without ending the scan.
    const bool cut_short = character.empty() || (character.size() == 1 && sjis::is_lead_byte(character.front()));
    if (!cut_short && character.front() != '\0') return MarkupElement{Character, character};
  }
  return std::nullopt;
}

std::string_view MarkupScanner::TakeCharacter() {
  const std::string_view character = sjis::first_character(rest_);
  rest_.remove_prefix(character.size());
  return character;
}

// Takes the character that ends the number too, whichever it is.
uint32_t MarkupScanner::TakeNumber() {
  uint32_t value = 0;
  while (const auto digit = DigitValue(TakeCharacter())) value = value * 16 + *digit;
  return value;
}

uint32_t ResolveColourCode(uint32_t value, uint32_t default_colour) {
  if (value == 0) return default_colour;
  // A code of six digits has no alpha and counts as opaque. With a default alpha of 128, FF0000
  // becomes 80FF0000.
  if (argb::alpha(value) == 0) value |= argb::alpha_mask;
  return argb::with_alpha(value, argb::alpha(value) * argb::alpha(default_colour) / 255);
}

std::string StripColourTags(std::string_view text) {
  std::string plain;
  bool in_code = false;
  for (const std::string_view character : sjis::Characters(text)) {
    // The order of the three tests drops both brackets along with what is between them. A [ that
    // is never closed drops the rest of the text.
    if (character == "[") in_code = true;
    if (!in_code) plain += character;
    if (character == "]") in_code = false;
  }
  return plain;
}
