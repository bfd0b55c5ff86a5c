#pragma once

#include <cstdint>
#include <limits>

#include "platform/math/rect.h"

namespace menu2 {

/// What the player asks for, whichever device it came from. From `Input_Up` to `Input_RightButton` they are pairs of
/// opposites.
enum Input_ID : int32_t {
  Input_Unset = -1,
  Input_None = 0,
  Input_Up,
  Input_Down,
  Input_Left,
  Input_Right,
  Input_PageUp,
  Input_PageDown,
  Input_ShiftPageUp,
  Input_ShiftPageDown,
  Input_Home,
  Input_End,
  Input_ShiftHome,
  Input_ShiftEnd,
  Input_Previous,
  Input_Next,
  Input_Decide,
  Input_Cancel,
  Input_LeftButton,
  Input_RightButton,
  Input_WheelUp,
  Input_WheelDown,
  Input_PointerMove,
};

/// The bits of `SInputEvent::state`.
namespace input_state {

constexpr uint32_t shift = 0x1;
constexpr uint32_t control = 0x2;
constexpr uint32_t alt = 0x4;
constexpr uint32_t left_button = 0x8;
constexpr uint32_t right_button = 0x10;
constexpr uint32_t middle_button = 0x20;
constexpr uint32_t modifiers = 0xFFFF;

constexpr uint32_t fires = 0x10000;  ///< A press or a repeat, and not a release.
constexpr uint32_t repeat = 0x20000;
constexpr uint32_t resent = 0x40000;  ///< The pointer has not moved, but what lies under it has.

}  // namespace input_state

/// The bits that a widget answers an event with. The next widget receives them.
namespace input_result {

constexpr uint32_t consumed = 0x1;
constexpr uint32_t pointer_held = 0x2;  ///< A grid menu in front holds the pointer.
constexpr uint32_t offered = 0x4;       ///< A widget in front has seen the event.
constexpr uint32_t hover = 0x8;         ///< The pointer is over something that reacts to it.

}  // namespace input_result

/// Where the pointer is while the window is inactive.
inline constexpr math::Point no_pointer{std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::min()};

struct SInputEvent {
  Input_ID id = Input_Unset;
  uint32_t state = 0;
  int32_t x = no_pointer.x;
  int32_t y = no_pointer.y;

  bool Has(uint32_t state_bit) const { return (state & state_bit) != 0; }
  math::Point Pointer() const { return {x, y}; }
};

/// What all events of a frame start from.
constexpr SInputEvent InputState(bool shift, bool control, bool alt, bool left, bool right, bool middle) {
  return {.state = shift * input_state::shift | control * input_state::control | alt * input_state::alt |
                   left * input_state::left_button | right * input_state::right_button |
                   middle * input_state::middle_button};
}

/// An event with the modifiers and the pointer of `source`.
constexpr SInputEvent InputEvent(Input_ID id, const SInputEvent& source, bool pressed, bool repeat) {
  const uint32_t kind = pressed * input_state::fires | repeat * input_state::repeat;
  return {id, (source.state & input_state::modifiers) | kind, source.x, source.y};
}

/// Adds `input_result::hover` to a widget's answer when `set`.
constexpr uint32_t MarkRepeat(uint32_t flags, bool set) { return set ? flags | input_result::hover : flags; }

}  // namespace menu2
