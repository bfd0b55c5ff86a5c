#pragma once

#include <cstdint>
#include <initializer_list>

#include "device/input/input.h"
#include "platform/math/rect.h"

/// What the keyboard, the pad and the mouse mean to menu windows in this frame.
namespace menu_controls {

enum class Key { None, Up, Down, Left, Right, PageUp, PageDown, Confirm, Cancel };

struct Reading {
  Key key = Key::None;
  bool moves_rows = false;  ///< Something that moves the cursor up or down is in use.
  bool any_down = false;    ///< Also a key that counts only in the frame in which it is pressed.
};

/// The input state; all is up while input is not set up.
const DIApplication& Input();

/// The keyboard, overridden by the pad.
Reading Read();

/// Pad buttons by the numbers that players see, from 1.
bool PadPressed(std::initializer_list<int> numbers);

/// The key of `Key::Up` or `Key::Down` was pressed, or the stick pushed that way, in this very frame.
bool JustPushed(Key direction);

// The left mouse button, either Enter key, and the pad's confirm buttons.
bool ConfirmPressed();
bool ConfirmHeld();

/// Far outside the screen while another program is active.
math::Point Pointer();

/// Where a window's count of wheel movement rests.
inline int32_t WheelRest() { return Input().wheel_carry; }

}  // namespace menu_controls
