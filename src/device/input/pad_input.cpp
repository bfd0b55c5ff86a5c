/*
 * Converts raw gamepad and joystick readings into the forms that polling stores. `PadInputOf`
 * brings either kind to one game range with up negative, and `WithDirection` then merges the stick
 * with the first hat. `ExtendGamepad` keeps the gamepad's own units with up positive, and merges
 * the stick with the d-pad through the same `Combine`. The functions keep no state, so a result
 * depends on the one reading alone.
 */
#include "device/input/pad_input.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/math/convert.h"

namespace {

struct Range {
  int32_t min, max;
};

constexpr Range game_range{-pad_range, pad_range};
constexpr Range stick_range{-32768, 32767};
constexpr int32_t trigger_max = 255;
constexpr int32_t trigger_threshold = 30;

// The order must follow the `pad_button` enumeration, because `PadButtonsOf` uses the position
// here as the button number.
constexpr uint32_t gamepad_bits[pad_button::gamepad_count] = {gamepad_button::a,
                                                              gamepad_button::b,
                                                              gamepad_button::x,
                                                              gamepad_button::y,
                                                              gamepad_button::left_shoulder,
                                                              gamepad_button::right_shoulder,
                                                              gamepad_button::back,
                                                              gamepad_button::start,
                                                              gamepad_button::left_thumb,
                                                              gamepad_button::right_thumb};

int32_t Combine(int32_t stick, int32_t pad, Range range) {
  const auto deflected = [&](int32_t value) { return value < range.min / 3 || value > range.max / 3; };
  // A stick within a third of its range gives way to the pad, even to a pad at rest. In the game
  // range, stick 200 with pad 0 gives 0, stick 600 with pad 0 gives 600, and stick 600 with pad
  // 1000 gives 800.
  const int32_t value = !deflected(stick) ? pad : deflected(pad) ? (stick + pad) / 2 : stick;
  return std::clamp(value, range.min, range.max);
}

math::Point Combine(math::Point stick, math::Point pad, Range range) {
  return {Combine(stick.x, pad.x, range), Combine(stick.y, pad.y, range)};
}

// Each side is divided by its own limit, so both -32768 and 32767 reach the full 1000. An input of
// 16384 becomes 500.
int32_t ToGameRange(int32_t value) { return value * pad_range / (value < 0 ? -stick_range.min : stick_range.max); }

int32_t DpadAxis(uint32_t buttons, uint32_t negative, uint32_t positive) {
  // Opposite buttons held together add up to -1, which `Combine` takes as not deflected.
  return (buttons & negative ? stick_range.min : 0) + (buttons & positive ? stick_range.max : 0);
}

int32_t DpadAsHat(uint32_t buttons) {
  constexpr int32_t angles[3][3] = {{31500, 0, 4500}, {27000, platform::hat_centered, 9000}, {22500, 18000, 13500}};
  const auto held = [&](uint32_t button) { return buttons & button ? 1 : 0; };
  // Up and right pick row 0 and column 2, which is 4500, in hundredths of a degree clockwise from
  // up. Opposite buttons cancel out and leave the middle row or column.
  return angles[1 + held(gamepad_button::down) - held(gamepad_button::up)]
               [1 + held(gamepad_button::right) - held(gamepad_button::left)];
}

PadInput WithDirection(PadInput pad) {
  pad.direction = pad.stick;
  // With the hat centred the stick passes unchanged, without the cut at a third that `Combine`
  // makes.
  if (pad.povs[0] == platform::hat_centered) return pad;
  // Hats count clockwise from up, but the vector needs angles from the x axis with y pointing
  // down. Right, at 9000, becomes 360 degrees and the vector 1000, 0.
  const double angle = (pad.povs[0] / 100.0 + 270) * std::numbers::pi / 180;
  pad.pov_vector = {math::truncate(std::cos(angle) * pad_range), math::truncate(std::sin(angle) * pad_range)};
  pad.direction = Combine(pad.stick, pad.pov_vector, game_range);
  return pad;
}

}  // namespace

GamepadInput ExtendGamepad(const platform::GamepadState& state) {
  GamepadInput input{state, state.buttons};
  // A trigger counts as pressed only above the threshold, so 30 is still up and 31 is down.
  if (state.left_trigger > trigger_threshold) input.extended_buttons |= 1 << left_trigger_bit;
  if (state.right_trigger > trigger_threshold) input.extended_buttons |= 1 << right_trigger_bit;
  const math::Point dpad{DpadAxis(state.buttons, gamepad_button::left, gamepad_button::right),
                         DpadAxis(state.buttons, gamepad_button::down, gamepad_button::up)};
  input.direction = Combine({state.left_x, state.left_y}, dpad, stick_range);
  return input;
}

std::bitset<pad_button::count> PadButtonsOf(const platform::GamepadState& state) {
  std::bitset<pad_button::count> buttons;
  for (int i = 0; i < pad_button::gamepad_count; ++i) buttons[i] = state.buttons & gamepad_bits[i];
  return buttons;
}

PadInput PadInputOf(const platform::GamepadState& state) {
  // The gamepad has up positive, so y is negated to match the joystick form, whose axes are taken
  // as they are.
  PadInput pad{.stick = {ToGameRange(state.left_x), -ToGameRange(state.left_y)},
               .right_stick = {ToGameRange(state.right_x), -ToGameRange(state.right_y)},
               .z = (state.left_trigger - state.right_trigger) * pad_range / trigger_max};
  pad.povs[0] = DpadAsHat(state.buttons);
  return WithDirection(pad);
}

PadInput PadInputOf(const platform::JoystickState& state) {
  const auto axis = [&](int index) { return ToGameRange(state.axes[index]); };
  return WithDirection({.stick = {axis(0), axis(1)},
                        .right_stick = {axis(3), axis(4)},
                        .z = axis(2),
                        .z_rotation = axis(5),
                        .sliders = {axis(6), axis(7)},
                        .povs = state.hats});
}
