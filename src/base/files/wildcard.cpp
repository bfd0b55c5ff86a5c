/*
 * Matches names against patterns one Shift-JIS character at a time, so that a double-byte
 * character counts as one for `?`. `MatchWildcard` needs no recursion, since it goes back only to
 * the latest star.
 */
#include "base/files/wildcard.h"

#include <optional>
#include <string>

#include "platform/text/sjis.h"

namespace {

std::string_view TakeCharacter(std::string_view& text) {
  const std::string_view character = sjis::first_character(text);
  text.remove_prefix(character.size());
  return character;
}

}  // namespace

// Searching by bytes is enough here: the second byte of a Shift-JIS character is at least 0x40,
// above both `*` (0x2A) and `?` (0x3F).
bool HasWildcards(std::string_view pattern) { return pattern.find_first_of("*?") != std::string_view::npos; }

bool MatchWildcard(std::string_view pattern, std::string_view name) {
  // After a mismatch the latest star takes one more character. Earlier stars never need to.
  std::optional<std::string_view> pattern_after_star;
  std::string_view name_after_star;
  while (!name.empty()) {
    const std::string_view wanted = TakeCharacter(pattern);
    if (wanted == "*") {
      pattern_after_star = pattern;
      name_after_star = name;
    } else if (const std::string_view found = TakeCharacter(name);
               wanted != "?" && !sjis::equal_ignoring_case(wanted, found)) {
      if (!pattern_after_star) return false;
      // With "*ab" and "aab" the star first takes nothing, and `b` then fails against the second
      // `a`. The star now takes one `a`, and "ab" matches the rest.
      TakeCharacter(name_after_star);
      pattern = *pattern_after_star;
      name = name_after_star;
    }
  }
  // The name is used up, so what remains of the pattern may only be stars, which can match
  // nothing.
  return pattern.find_first_not_of('*') == std::string_view::npos;
}

bool MatchFileName(std::string_view pattern, std::string_view name) {
  if (MatchWildcard(pattern, name)) return true;
  return name.find('.') == std::string_view::npos && MatchWildcard(pattern, std::string(name) + '.');
}
