#pragma once

#include <cstdint>

// The game's own mouse cursor: a cell of the current cursor set, shown by the system ("HWCursor") or drawn last in
// each frame.

namespace cursor_state {

enum : int32_t {
  hidden = 0,  ///< The keys are in use.
  normal = 1,
  over_target = 2,  ///< Over something that reacts to it.
  refresh = 5,
};

}  // namespace cursor_state

/// The state that scenes, menus and scripts ask for, 0 to 15. The next update shows it.
inline int32_t CursorState = cursor_state::refresh;

/// Stores a state, but for `refresh`, which shows the current one anew at once.
void SetCursorState(int32_t state);

/// Animates the cursor and shows its state. False when the pointer is outside the window or the image is unusable.
bool UpdateCursor(double step);

/// `force` tells the window even when nothing has changed.
void ShowHardwareCursor(bool wanted, bool force = false);

/// Draws the cursor into the back buffer, unless the system shows it.
void DrawCursor();

/// Also hides the cursor, until the next update.
void ReleaseCursorImages();
