/*
 * Builds up an offset to the field's camera from the keys held, and prints both cameras for the
 * overlay. Each call of steer_debug_camera() samples the keys once, applies the slide, the lift
 * and the turn or zoom for the seconds given, and handles Home last. The environment is only read:
 * the offset carries the whole result from call to call, and added_to() sums the two into the
 * camera to show. Sliding measures the ground through the renderer's captured view, so its pace
 * depends on what the screen shows.
 */
#include "field/container/debug_camera.h"

#include <fmt/printf.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "base/settings/options.h"
#include "device/input/input.h"
#include "field/container/angles.h"
#include "platform/host/keys.h"
#include "world/renderer/camera.h"
#include "world/renderer/projection.h"

namespace velmo::field {
namespace {

using math::Vector3;

/// The point looked at slides this many times the ground that 100 pixels of the screen cover, a second.
constexpr float slide_rate = 3;
constexpr float probe_pixels = 100;
constexpr float lift_rate = 15;  ///< Units a second.
constexpr float turn_rate = 2;   ///< Radians a second.
/// Just short of straight down or up, where the view would turn over.
constexpr float steepest_pitch = 1.5707946f;
// Above zero, so that a zoom step, which grows with the root of the distance, never shrinks to
// nothing.
constexpr float nearest_distance = 0.1f;
constexpr float farthest_distance = 1000;
/// Of the square root of the distance, a second.
constexpr float zoom_rate = 10;
constexpr float degrees_per_radian = 57.29578f;

// Without an input application no key counts as held, so steering does nothing.
bool held(uint8_t key) {
  const DIApplication* input = DIApplication::Instance();
  return input && input->keys.Down(key);
}

/// -1, 0 or 1: opposite keys cancel each other.
int held_pair(uint8_t negative, uint8_t positive) { return int{held(positive)} - int{held(negative)}; }

// The initializers read the keyboard as the object is made, so one object gives every move of a
// step the same keys.
struct keys_t {
  bool at = held(scan_code::a);
  bool eye = held(scan_code::e);
  bool home = held(scan_code::home);
  int across = held_pair(scan_code::left, scan_code::right);
  int down = held_pair(scan_code::up, scan_code::down);  ///< Down the screen.
  int lift = held_pair(scan_code::page_down, scan_code::page_up);
};

int reversed_if(int32_t setting, int value) { return setting ? -value : value; }

/// Moves the point looked at over the ground as the screen shows it.
void slide(debug_offset_t& offset, const SFieldEnv& environment, const keys_t& keys, float dt) {
  // The point in the world as drawn: the field's look-at point with the map's own offset and the
  // developer's.
  const Vector3 point = environment.cameraOffset + environment.camera.at + offset.at;
  const Vector3 seen = renderer::frame_capture.project(point);
  const SFieldCamera shown = offset.added_to(environment.camera);
  // Looking up from below, the screen's down leads away from the camera.
  const float down = shown.at.y > eye_position(shown).y ? -probe_pixels : probe_pixels;
  const math::Vector2 pixels[] = {{seen.x, seen.y}, {seen.x + probe_pixels, seen.y}, {seen.x, seen.y + down}};
  const std::vector<Vector3> ground = renderer::unproject_to_plane(pixels, renderer::horizontal_plane(point.y));
  // Where 100 pixels cover 2 units of ground, a held arrow slides 6 units a second: fine steps
  // close up, long ones from afar.
  const Vector3 right = (ground[1] - ground[0]) * (dt * slide_rate);
  const Vector3 lower = (ground[2] - ground[0]) * (dt * slide_rate);
  const Vector3 step = right * static_cast<float>(keys.across) + lower * static_cast<float>(keys.down);
  // A view along the ground meets it nowhere.
  if (!std::isfinite(step.x) || !std::isfinite(step.z)) return;
  // Only the ground axes change here; the height belongs to the lift keys.
  offset.at.x += step.x;
  offset.at.z += step.z;
}

void turn(debug_offset_t& offset, const SFieldCamera& camera, const keys_t& keys, float dt) {
  if (keys.across != 0) {
    offset.yaw -= static_cast<float>(reversed_if(BattleCameraHReverse, keys.across)) * dt * turn_rate;
    // The offset's yaw stays in [-pi, pi) however long the key is held: 3.2 becomes about -3.083.
    offset.yaw = wrap_angle(offset.yaw, -math::pi, math::two_pi);
  }
  if (keys.down != 0) {
    const float pitch =
        camera.pitch + offset.pitch - static_cast<float>(reversed_if(BattleCameraVReverse, keys.down)) * dt * turn_rate;
    // The limit holds for the sum, not for the offset alone. With the field's pitch at 1.2 and a
    // wanted sum of 1.6, the sum stops at 1.5708 and the offset becomes 0.3708.
    offset.pitch = std::clamp(pitch, -steepest_pitch, steepest_pitch) - camera.pitch;
  }
  if (keys.lift != 0) {
    float distance = camera.distance + offset.distance;
    // The offset can be negative, so a field camera that has come closer since may bring the sum
    // below zero; the lower bound keeps the root defined. At distance 100, a frame of 1/60 second
    // moves about 1.67 units.
    const float step = std::sqrt(std::max(distance, nearest_distance)) * dt * zoom_rate;
    distance =
        keys.lift > 0 ? std::max(distance - step, nearest_distance) : std::min(distance + step, farthest_distance);
    offset.distance = distance - camera.distance;
  }
}

/// Home with one of the two keys keeps what the other one did, unless that was nothing.
void take_back(std::optional<debug_offset_t>& offset, const keys_t& keys) {
  if (!offset) return;
  // With both keys held, neither of the first two branches applies and the whole offset goes.
  if (keys.eye && !keys.at && offset->moves_at()) {
    offset->yaw = offset->pitch = offset->distance = 0;
  } else if (keys.at && !keys.eye && offset->moves_eye()) {
    offset->at = {};
  } else {
    offset.reset();
  }
}

std::string camera_text(Vector3 at, Vector3 added, float yaw, float pitch, float distance) {
  std::string text = fmt::sprintf("eye(%g,%g,%g) ", yaw * degrees_per_radian, pitch * degrees_per_radian, distance);
  // With nothing added the sum would repeat the point, so the split is left out; otherwise it
  // reads like at(5,0,0)=(3,0,0)+(2,0,0).
  if (added == Vector3{}) return text + fmt::sprintf("at(%g,%g,%g)", at.x, at.y, at.z);
  const Vector3 sum = at + added;
  return text + fmt::sprintf("at(%g,%g,%g)=(%g,%g,%g)+(%g,%g,%g)", sum.x, sum.y, sum.z, at.x, at.y, at.z, added.x,
                             added.y, added.z);
}

std::string camera_text(const SFieldCamera& camera, Vector3 added) {
  return camera_text(camera.at, added, camera.yaw, camera.pitch, camera.distance);
}

}  // namespace

// A plain sum without limits; turn() keeps pitch and distance in range when it changes them.
SFieldCamera debug_offset_t::added_to(const SFieldCamera& camera) const {
  return {.at = camera.at + at,
          .yaw = camera.yaw + yaw,
          .pitch = camera.pitch + pitch,
          .distance = camera.distance + distance};
}

void steer_debug_camera(std::optional<debug_offset_t>& offset, const SFieldEnv& environment, double seconds) {
  const keys_t keys;
  // Home alone therefore takes nothing back.
  if (!keys.at && !keys.eye) return;
  const auto dt = static_cast<float>(seconds);
  // Makes the offset on the first move, so that holding A or E by itself leaves it empty and the
  // field's camera is shown as it is.
  const auto made = [&]() -> debug_offset_t& { return offset ? *offset : offset.emplace(); };
  if (keys.at && (keys.across != 0 || keys.down != 0)) slide(made(), environment, keys, dt);
  if (keys.at && keys.lift != 0) made().at.y += static_cast<float>(keys.lift) * dt * lift_rate;
  if (keys.eye && (keys.across != 0 || keys.down != 0 || keys.lift != 0)) turn(made(), environment.camera, keys, dt);
  // After the moves, so that what an arrow added in this same step is taken back too.
  if (keys.home) take_back(offset, keys);
}

std::string debug_camera_line(const SFieldEnv& environment, const std::optional<debug_offset_t>& offset) {
  const std::string field = camera_text(environment.camera, environment.cameraOffset);
  if (!offset) return field;
  SFieldCamera total = offset->added_to(environment.camera);
  // The map's offset goes into the point itself, and the text is then made with nothing added, so
  // the total shows as one point.
  total.at += environment.cameraOffset;
  const SFieldCamera added{.at = offset->at, .yaw = offset->yaw, .pitch = offset->pitch, .distance = offset->distance};
  return camera_text(total, {}) + " = org(" + field + ") + dbg(" + camera_text(added, {}) + ")";
}

}  // namespace velmo::field
