#pragma once

#include <cstddef>

#include "platform/math/rect.h"

// The keys and pad buttons with which a story is read, as the last poll found them.

/// Slots of `GetCustomKey`.
namespace story_key {
enum : int { advance = 1, confirm = 4, cancel = 5, skip = 6 };
}  // namespace story_key

namespace story_button {
enum : size_t { confirm, cancel, hold_to_skip, toggle_skip };
}  // namespace story_button

/// Either Enter key, or the player's own for it.
bool ConfirmKeyTriggered();

/// Escape, Backspace, or the player's own key for them.
bool CancelKeyTriggered();

// Where nothing can be skipped, the two skip buttons confirm and cancel too.
bool ConfirmButtonTriggered();
bool CancelButtonTriggered();

bool ClickTriggered(int mouse_button);

/// -1, 0 or 1 for each axis of the pad, which must be pushed nearly all the way.
math::Point StickLean();

/// Any key, button or stick that could advance a page is down.
bool IsAdvanceControlHeld();
