#pragma once

#include <cstdint>

#include "platform/math/vector.h"
#include "world/renderer/capture.h"

// The view of the scene that was drawn last, for everything that places itself by it.
namespace velmo::renderer {

struct camera_t {
  math::Vector3 eye, target;
  float distance = 0;
  float pitch = 0;                     ///< Radians below the horizon.
  float yaw = 0;                       ///< Radians from +z towards +x.
  math::Vector3 direction;             ///< Of unit length, or zero.
  math::Vector3 horizontal_direction;  ///< Likewise.

  static camera_t looking(math::Vector3 eye, math::Vector3 target);
};

inline camera_t camera;
inline capture_t frame_capture;

/// Changes whenever the camera's eye or target has. It is never 0, so a copy may start as that.
inline uint32_t view_stamp = 1;

/// Brings all three up to date with the device.
void capture_view();

}  // namespace velmo::renderer
