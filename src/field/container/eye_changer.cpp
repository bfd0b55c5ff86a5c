/*
 * Turns mouse drags, the wheel, sticks and zoom keys into changes of the target camera, which the
 * field's camera then approaches. Each input also writes the follow speed for the parts it moves,
 * and that speed stays until another input replaces it. The camera in the environment is never
 * written here, only its speeds. The environment and the target are held by reference, so both
 * must outlive the object. get_eye_changer() shares one living instance and adds it to the core's
 * inputters.
 */
#include "field/container/eye_changer.h"

#include <algorithm>
#include <cmath>

#include "base/screen/screen.h"
#include "base/settings/options.h"
#include "platform/host/input_devices.h"
#include "world/core/core.h"
#include "world/input/container.h"
#include "world/input/direction.h"

namespace velmo::field {
namespace {

// The player's own limits, narrower than those of the map's file.
constexpr float lowest_pitch = 0.5235988f;   // 30 degrees
// Yaw has no such limits and may grow past a full turn.
constexpr float highest_pitch = 1.2217305f;  // 70 degrees
constexpr float nearest = 30;
constexpr float farthest = 150;

// Radians for a unit of the virtual screen.
constexpr float drag_yaw_rate = 0.003f;
// A drag of 100 units down adds 0.5 radians, about 29 of the 40 degrees between the limits.
constexpr float drag_pitch_rate = 0.005f;
/// Radians a second for a stick pushed all the way.
constexpr float stick_turn_rate = -2.5f;
constexpr float stick_exponent = 3;
/// Of the square root of the distance, for a unit of the virtual screen.
constexpr float drag_zoom_rate = 0.025f;
/// Of the square root of the distance, a second.
constexpr float axis_zoom_rate = 15;
constexpr float axis_dead_zone = 0.1f;
constexpr float axis_range = 0.9f;  ///< From the dead zone to a full push.

// How fast the camera follows what each input sets: a drag at once, a wheel's notch gliding.
constexpr float drag_follow = 1.1f;
constexpr float stick_follow = 1.5f;
constexpr float drag_zoom_follow = 1.0f;
constexpr float wheel_follow = 5.0f;
constexpr float axis_zoom_follow = 1.5f;

constexpr int32_t cursor_key = 1;
constexpr CSRTYPE turning_cursor = 3;

// Places in `cameraSpeed`. Turning and zooming use different ones, so a wheel's notch leaves the
// speed of a turn alone.
enum speed_index { yaw_speed = 3, pitch_speed = 4, distance_speed = 5 };

float reversed_if(int32_t setting, float value) { return setting ? -value : value; }

/// A pointer's movement in units of the virtual screen.
math::Vector2 moved(const inputter::dnd_t::event_t& event) {
  // With a scale of 2, a movement of 30 counts as 15 units.
  return (event.cur - event.prev) / static_cast<float>(ScreenScale);
}

// Weak, so this pointer alone keeps no instance alive.
std::weak_ptr<eye_changer_t> the_eye_changer;

}  // namespace

eye_changer_t::eye_changer_t(core::core_t& core, SFieldEnv& environment, SFieldCamera& target)
    : core_(core.weak_from_this()),
      environment_(environment),
      target_(target),
      rotate_drag_(this, mouse_button::right),
      zoom_drag_(this, mouse_button::middle) {
  inputter::node_t::set_order(input_order);
}

// Movements of several inputs in one step add up, but the last one to act sets the follow speed.
// The cursor comes after the rotating drag because it reads the state which that drag has just
// updated.
void eye_changer_t::input(core::step_input_t& step) {
  rotate_by_drag(step);
  show_turning_cursor();
  rotate_by_stick(step);
  zoom_by_drag(step);
  zoom_by_wheel(step);
  zoom_by_axis(step);
}

void eye_changer_t::rotate_by_drag(core::step_input_t& step) {
  const auto event = rotate_drag_.update(step);
  if (!event || !event->moved()) return;
  const math::Vector2 move = moved(*event);
  environment_.cameraSpeed[yaw_speed] = environment_.cameraSpeed[pitch_speed] = drag_follow;
  target_.yaw += move.x * drag_yaw_rate;
  // A target that the map or the battle put outside the player's limits is brought inside them by
  // the first turn.
  target_.pitch = std::clamp(target_.pitch + move.y * drag_pitch_rate, lowest_pitch, highest_pitch);
}

void eye_changer_t::show_turning_cursor() {
  const bool dragging = rotate_drag_.state() == inputter::dnd_t::state_t::dragging;
  // A request already held is kept, so a drag pushes the cursor once; dropping the request when
  // the drag ends takes it back.
  if (dragging && !cursor_request_) {
    if (const auto core = core_.lock()) cursor_request_ = core->push_cursor(cursor_key, turning_cursor);
  } else if (!dragging) {
    cursor_request_.reset();
  }
}

void eye_changer_t::rotate_by_stick(const core::step_input_t& step) {
  std::optional<inputter::direction_t> stick = right_stick_.read(step);
  // The second source counts only when the first gives no direction.
  if (!stick) stick = shifted_stick_.read(step);
  if (!stick || !enabled) return;
  const math::Vector2 push = inputter::stick_vector(*stick, stick_exponent);
  const auto dt = static_cast<float>(step.dt);
  environment_.cameraSpeed[yaw_speed] = environment_.cameraSpeed[pitch_speed] = stick_follow;
  // The rate is negative, so a positive push lowers the yaw unless the setting reverses it. The
  // drag above ignores these settings.
  target_.yaw += dt * reversed_if(BattleCameraHReverse, push.x) * stick_turn_rate;
  target_.pitch = std::clamp(target_.pitch + dt * reversed_if(BattleCameraVReverse, push.y) * stick_turn_rate,
                             lowest_pitch, highest_pitch);
}

void eye_changer_t::zoom_by_drag(core::step_input_t& step) {
  const auto event = zoom_drag_.update(step);
  if (!event || !event->moved()) return;
  environment_.cameraSpeed[distance_speed] = drag_zoom_follow;
  // Steps grow with the root of the distance: a drag of 40 units adds 10 at distance 100, but 6 at
  // distance 36.
  zoom_to(target_.distance + std::sqrt(target_.distance) * moved(*event).y * drag_zoom_rate);
}

void eye_changer_t::zoom_by_wheel(const core::step_input_t& step) {
  const int notches = wheel_.read(step);
  if (notches == 0 || !enabled) return;
  environment_.cameraSpeed[distance_speed] = wheel_follow;
  zoom_to(target_.distance + std::sqrt(target_.distance) * static_cast<float>(notches));
}

void eye_changer_t::zoom_by_axis(const core::step_input_t& step) {
  float axis = zoom_axis_.read(step);
  // The keys count only while the axis rests at exactly zero.
  if (axis == 0) axis = static_cast<float>(zoom_keys_.read());
  if (axis == 0 || !enabled) return;
  // The cube makes small pushes gentle: 0.55 gives (0.55 - 0.1) / 0.9 = 0.5, and then 0.125.
  // Inside the dead zone the push is 0, and beyond full it stays 1.
  const float push = std::pow(std::clamp((std::abs(axis) - axis_dead_zone) / axis_range, 0.0f, 1.0f), 3.0f);
  environment_.cameraSpeed[distance_speed] = axis_zoom_follow;
  // The sign lost in the power comes back here, and a positive axis moves nearer. At distance 100,
  // a full push covers 2.5 units in 1/60 second.
  zoom_to(target_.distance -
          std::sqrt(target_.distance) * std::copysign(push, axis) * static_cast<float>(step.dt) * axis_zoom_rate);
}

// Every zoom ends here, so the player's limits hold whichever input made it.
void eye_changer_t::zoom_to(float distance) { target_.distance = std::clamp(distance, nearest, farthest); }

// The arguments count only when no instance lives; otherwise the caller gets the living one, still
// bound to the core, environment and target it was made with.
std::shared_ptr<eye_changer_t> get_eye_changer(core::core_t& core, SFieldEnv& environment, SFieldCamera& target) {
  if (auto living = the_eye_changer.lock()) return living;
  const auto made = std::make_shared<eye_changer_t>(core, environment, target);
  core.inputters.add(made);
  the_eye_changer = made;
  return made;
}

}  // namespace velmo::field
