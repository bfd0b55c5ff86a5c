#pragma once

#include <array>

#include "field/format/field_env.h"
#include "platform/math/vector.h"

namespace velmo::grid {

/// The camera of a battle map as the cursors steer it: the field's target camera, and the environment's speeds at which
/// the camera follows the point that it looks at. Both belong to the battle's field, which outlives every cursor.
struct battle_camera_t {
  SFieldCamera* target = nullptr;
  std::array<float, 6>* speeds = nullptr;  ///< Look-at x, y and z first.

  math::Vector3 look_at_target() const { return target->at; }
  float yaw() const { return target->yaw; }

  /// The camera moves towards the point, each coordinate at its follow value.
  void look_at(math::Vector3 at, const std::array<float, 3>& follow) const {
    target->at = at;
    for (size_t i = 0; i < follow.size(); ++i) (*speeds)[i] = follow[i];
  }
};

/// How the camera follows a point that a drag of the view or a cursor step aims it at.
inline constexpr std::array<float, 3> drag_follow{1.5f, 10.0f, 1.5f};
inline constexpr std::array<float, 3> cursor_follow{5.0f, 10.0f, 5.0f};

}  // namespace velmo::grid
