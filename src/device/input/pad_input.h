#pragma once

#include "platform/host/pads.h"
#include "platform/math/rect.h"

/// Pad axes run from minus this to this.
inline constexpr int32_t pad_range = 1000;

/// Where the buttons of a standard gamepad lie among a pad's buttons.
namespace pad_button {

enum : int { a, b, x, y, left_shoulder, right_shoulder, back, start, left_thumb, right_thumb, gamepad_count };

inline constexpr int count = 128;

}  // namespace pad_button

/// The bits that the triggers add to the buttons of `gamepad_button`.
inline constexpr int left_trigger_bit = 16;
inline constexpr int right_trigger_bit = 17;

/// The axes of any pad at one poll. Up and left are negative.
struct PadInput {
  math::Point stick;
  math::Point right_stick;
  int32_t z = 0;  ///< On a gamepad, the left trigger less the right one.
  int32_t z_rotation = 0;
  std::array<int32_t, 2> sliders{};
  std::array<int32_t, 4> povs = platform::JoystickState().hats;
  math::Point pov_vector;  ///< The first hat as a vector of length `pad_range`, or zero.
  math::Point direction;   ///< The stick and the first hat together.
};

/// A standard gamepad at one poll, in its own units: up is positive.
struct GamepadInput : platform::GamepadState {
  uint32_t extended_buttons = 0;  ///< With the triggers.
  math::Point direction;          ///< The left stick and the d-pad together.
};

GamepadInput ExtendGamepad(const platform::GamepadState& state);
std::bitset<pad_button::count> PadButtonsOf(const platform::GamepadState& state);
PadInput PadInputOf(const platform::GamepadState& state);
PadInput PadInputOf(const platform::JoystickState& state);
