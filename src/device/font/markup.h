#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

/// One step of a marked-up text.
struct MarkupElement {
  enum class Kind { Character, LineBreak, Colour, Icon };

  Kind kind = Kind::Character;
  std::string_view character;  ///< One or two bytes.
  uint32_t value = 0;          ///< The number of a colour or icon code.

  bool operator==(const MarkupElement&) const = default;
};

/// Goes through the mark-up that fonts understand: `[RRGGBB]` or `[AARRGGBB]` sets the colour and `[]` resets it,
/// `{NN}` is an icon, both in hexadecimal; a backslash makes the next character an ordinary one.
///
///     for (MarkupScanner scanner(text); const auto element = scanner.Next();) ...
class MarkupScanner {
 public:
  explicit MarkupScanner(std::string_view text) : rest_(text) {}

  /// Nothing at the end of the text, which also ends a code that is still open.
  std::optional<MarkupElement> Next();

 private:
  std::string_view TakeCharacter();
  uint32_t TakeNumber();

  std::string_view rest_;
};

/// The colour that a colour code selects. A value of 0 is the default colour, so black is `[FF000000]`.
uint32_t ResolveColourCode(uint32_t value, uint32_t default_colour);

/// The text less every run from a `[` to the next `]`.
std::string StripColourTags(std::string_view text);
