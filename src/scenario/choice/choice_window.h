#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// The window in which a script offers answers. The player's comes back in the variables "Result" (its row) and "Code",
// both -1 for a cancel. During a replay there is no window, and the answer is the recorded one.

/// Adds an answer to the next choice. The text may begin with marks (docs/scripting.md); one that holds nothing else
/// discards the answers added so far.
void AddChoiceItem(std::string_view text, int32_t code, std::string_view help);

/// Adds the texts up to the first empty one, with their places as codes, and lets the player choose.
void ShowChoice(int32_t number, bool cancel_allowed, int32_t cursor, std::span<const std::string> texts);

bool IsChoiceWindowOpen();
