/*
 * Turns key states and raw pad readings into directions that share one convention, with angles
 * clockwise from up and a magnitude of at most 1. The readers return an empty direction, or 0 for
 * the trigger, when their device is absent or at rest. `stick_vector` goes the other way and makes
 * a screen movement of a direction, whichever device it came from.
 */
#include "world/input/direction.h"

#include <algorithm>
#include <cmath>

#include "device/input/input.h"
#include "platform/host/keys.h"
#include "platform/math/angle.h"

namespace velmo::inputter {
namespace {

constexpr float thumb_range = 32767;
constexpr float trigger_range = 255;
constexpr float snap_angle = math::to_radians(10);

const DIApplication* pad_state() { return PadOpen ? DIApplication::Instance() : nullptr; }

const GamepadInput* gamepad_state() {
  const DIApplication* input = pad_state();
  return input && input->xinput ? &input->xinput->now : nullptr;
}

// Dividing by the range brings both axes to about -1 to 1. Swapping the usual `atan2` arguments
// measures the angle from up: a lean of (1, 0) gives a quarter turn, and (-1, 0) gives minus a
// quarter turn, since stick angles are not wrapped here.
direction_t stick_direction(int32_t right, int32_t up, float range) {
  const math::Vector2 lean{static_cast<float>(right) / range, static_cast<float>(up) / range};
  const float magnitude = length(lean);
  if (magnitude <= direction_dead_zone) return {};
  // A corner such as (1, 1) has a length of 1.41, hence the cap.
  return {direction_t::source_t::stick, std::min(magnitude, 1.0f), std::atan2(lean.x, lean.y)};
}

// Rounding down makes this work for negative angles too: minus a quarter turn has a floor of -1
// and becomes three quarters.
float within_one_turn(float angle) { return angle - std::floor(angle / math::two_pi) * math::two_pi; }

/// Flat around each axis, and stretched in between so that every angle can still be reached.
float snapped_to_axes(float angle) {
  const float axis = std::floor(angle / math::half_pi) * math::half_pi;
  // In degrees, 10 gives 0, 80 gives 1, and 27.5 gives 17.5 / 70 = 0.25, which lands on 22.5. The
  // clamp makes the flat parts on both sides of the axis.
  const float share = (angle - axis - snap_angle) / (math::half_pi - 2 * snap_angle);
  return axis + std::clamp(share, 0.0f, 1.0f) * math::half_pi;
}

}  // namespace

direction_t read_keys() {
  const DIApplication* input = DIApplication::Instance();
  if (!input) return {};
  const auto either = [&](int arrow, int numpad) { return input->keys.Down(arrow) || input->keys.Down(numpad); };
  // Each difference is -1, 0 or 1, so there are eight possible angles. Up and right together give
  // an eighth of a turn.
  const int right = either(scan_code::right, scan_code::numpad_6) - either(scan_code::left, scan_code::numpad_4);
  const int up = either(scan_code::up, scan_code::numpad_8) - either(scan_code::down, scan_code::numpad_2);
  if (right == 0 && up == 0) return {};
  const float angle = std::atan2(static_cast<float>(right), static_cast<float>(up));
  return {direction_t::source_t::keyboard, 1, within_one_turn(angle)};
}

direction_t read_stick() {
  const DIApplication* input = pad_state();
  // The pad's y grows downwards and is negated. The second stick's already grows upwards.
  return input ? stick_direction(input->pad.stick.x, -input->pad.stick.y, pad_range) : direction_t{};
}

direction_t read_second_stick() {
  const GamepadInput* gamepad = gamepad_state();
  return gamepad ? stick_direction(gamepad->right_x, gamepad->right_y, thumb_range) : direction_t{};
}

float read_trigger() {
  const GamepadInput* gamepad = gamepad_state();
  if (!gamepad) return 0;
  // Both triggers pulled alike cancel out. A left of 51 against a right of 0 gives 0.2, while 128
  // against 110 gives 0.07 and reads as 0.
  const float balance = static_cast<float>(gamepad->left_trigger - gamepad->right_trigger) / trigger_range;
  return std::abs(balance) > trigger_dead_zone ? balance : 0;
}

math::Vector2 stick_vector(const direction_t& direction, float exponent) {
  // An empty direction has a NaN angle, which must not reach the result.
  if (direction.source == direction_t::source_t::none) return {};
  // Taking off a quarter turn moves the zero from up to +x, with y downwards: up becomes (0, -1)
  // and right becomes (1, 0).
  const float angle = snapped_to_axes(within_one_turn(direction.angle)) - math::half_pi;
  // A magnitude of 0.7 gives 0.3 / 0.6 = 0.5, and an exponent of 2 makes that 0.25. The clamp
  // below also keeps a negative base out of `pow`.
  const float lean = (direction.magnitude - direction_dead_zone) / (1 - direction_dead_zone);
  return math::Vector2{std::cos(angle), std::sin(angle)} * std::pow(std::clamp(lean, 0.0f, 1.0f), exponent);
}

}  // namespace velmo::inputter
