#include "base/screen/typed_keys.h"

#include <string>

#include "platform/text/sjis.h"

namespace {

constexpr size_t max_typed_characters = 79;

std::string typed;

bool EndsWith(std::string_view text, std::string_view word) {
  return text.size() >= word.size() && sjis::equal_ignoring_case(text.substr(text.size() - word.size()), word);
}

}  // namespace

void AddTypedCharacter(char character) {
  if (typed.size() == max_typed_characters) typed.erase(0, 1);
  typed += character;
}

bool MatchTypedWordEx(std::optional<std::string_view> word, bool clear_on_match) {
  const bool match = word && EndsWith(typed, *word);
  if (!word || (match && clear_on_match)) typed.clear();
  return match;
}
