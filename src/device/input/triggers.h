#pragma once

#include <cstddef>

#include "device/input/input.h"

// Questions about the last poll. All answer false while input is not set up.

inline bool key_held(size_t key) { return DIApplication::Instance() && DIApplication::Instance()->keys.Down(key); }

/// Down now, and up at the poll before.
inline bool key_triggered(size_t key) {
  return DIApplication::Instance() && DIApplication::Instance()->keys.Pressed(key);
}

// Pad buttons count from 0.

inline bool button_held(size_t button) {
  return PadOpen && DIApplication::Instance() && DIApplication::Instance()->pad_buttons.Down(button);
}

inline bool button_triggered(size_t button) {
  return PadOpen && DIApplication::Instance() && DIApplication::Instance()->pad_buttons.Pressed(button);
}
