#pragma once

#include <optional>
#include <string>

#include "field/format/field_env.h"
#include "platform/math/vector.h"

namespace velmo::field {

/// What a developer's camera adds to the field's camera, which goes on following its target undisturbed.
struct debug_offset_t {
  math::Vector3 at;
  float yaw = 0;
  float pitch = 0;
  float distance = 0;

  bool moves_at() const { return at != math::Vector3{}; }
  bool moves_eye() const { return yaw != 0 || pitch != 0 || distance != 0; }

  /// The camera with the offset added to each of its parts.
  SFieldCamera added_to(const SFieldCamera& camera) const;
};

/// Steers the offset by the keys held, for `dt` seconds. With A, the arrows slide the point looked at over the ground
/// as the screen shows it, and Page Up and Page Down lift and lower it; with E, the arrows turn and tilt the camera and
/// the two pages zoom. Home takes back the other key's part, or everything. The offset is made by the first move and
/// dropped when everything is taken back. Looks at the view that was drawn last.
void steer_debug_camera(std::optional<debug_offset_t>& offset, const SFieldEnv& environment, double dt);

/// The debug overlay's line about the camera: its angles in degrees, its distance and the point it looks at, and with
/// an offset also what the field and the offset give to that.
std::string debug_camera_line(const SFieldEnv& environment, const std::optional<debug_offset_t>& offset);

}  // namespace velmo::field
