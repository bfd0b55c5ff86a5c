#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/math/plane.h"
#include "platform/math/vector.h"

// Between the scene and back-buffer pixels, under the view of camera.h.
namespace velmo::renderer {

math::Plane horizontal_plane(float height);

/// Where the line of sight through a pixel meets the plane. All NaN when it runs parallel.
math::Vector3 unproject_to_plane(math::Vector2 pixel, const math::Plane& plane);
std::vector<math::Vector3> unproject_to_plane(std::span<const math::Vector2> pixels, const math::Plane& plane);

/// Where a point would appear to a camera at `eye` that looks along `direction`.
math::Vector3 project_from(math::Vector3 eye, math::Vector3 direction, math::Vector3 point);

/// What a 2D marker that follows a point of the scene keeps from frame to frame.
struct anchor_t {
  // The drawing orders for the far and the near end of the depth range.
  int64_t lo = 0;
  int64_t hi = 0;

  float last_scale = 1;  ///< Serves when no scale can be measured.
};

struct marker_t {
  math::Vector3 position;  ///< In pixels, with the depth in z.
  int32_t order = 0;       ///< Higher for a nearer point.
  float scale = 0;         ///< The pixels that one unit covers there, times the scale asked for.
};

/// `lift` moves the marker that far towards the camera along the ground, in a direction turned by `turn` radians. Its
/// order is that of the point itself.
marker_t project_to_screen(anchor_t& anchor, float lift, math::Vector3 point, float turn, float scale);

}  // namespace velmo::renderer
