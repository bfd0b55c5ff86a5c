#pragma once

#include <cstdint>
#include <string_view>

// Fills the page of the current slot. A page begins with the first text after its line counter was set to -1.

/// Milliseconds that auto mode leaves for reading what is on the page.
inline uint32_t PageAutoWait = 0;

/// Adds one text, under the pending speaker's name, to the page and to the message for the backlog. A text with a
/// character that cannot be shown is logged, and gives false.
bool PutPageText(std::string_view text);

/// Puts the slot's pending texts, and empties that list.
void FlushPageTexts();
