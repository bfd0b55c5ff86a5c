#pragma once

#include <optional>
#include <string_view>

// The characters last typed into the main window, in which test modes look for their words.

void AddTypedCharacter(char character);

/// Whether the typed text ends with the word, ignoring case. Without a word it forgets the text and answers false.
bool MatchTypedWordEx(std::optional<std::string_view> word, bool clear_on_match);

inline bool MatchTypedWord(std::optional<std::string_view> word) { return MatchTypedWordEx(word, true); }
