/*
 * Converts between points of the scene and pixels with the matrices in the shared `frame_capture`,
 * so results hold for the view captured last. Markers also read `camera`, which has to describe
 * that same view. A marker's order, position and scale come from separate projections, and its
 * anchor carries the scale over to frames in which none can be measured.
 */
#include "world/renderer/projection.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "platform/math/convert.h"
#include "platform/math/matrix.h"
#include "world/renderer/camera.h"

namespace velmo::renderer {
namespace {

using math::Vector3;

constexpr float unset = std::numeric_limits<float>::quiet_NaN();
constexpr Vector3 origin{}, x_axis{1, 0, 0}, y_axis{0, 1, 0}, z_axis{0, 0, 1};

/// Depths crowd near 1. This root spreads them over the orders.
constexpr double depth_spread = 0.2;

/// Points that lie closer differ only by rounding.
constexpr float least_offset = 1e-3f;

// Depth 0 gives `hi` and depth 1 gives `lo`. With orders 0 to 1000, depth 0.99 gives 0.01^0.2 =
// 0.398 and so order 398, where a linear scale would leave 10.
int32_t order_at(const anchor_t& anchor, float depth) {
  const auto lo = static_cast<double>(anchor.lo), hi = static_cast<double>(anchor.hi);
  const auto order = math::truncate<int64_t>(lo + (hi - lo) * std::pow(1.0 - depth, depth_spread));
  return static_cast<int32_t>(std::max(anchor.lo, std::min(order, anchor.hi)));
}

Vector3 ground_direction(float turn) {
  const Vector3 ahead = camera.horizontal_direction;
  // The heading is measured from z towards x, and a turned direction keeps the length of the
  // camera's.
  if (turn == 0) return ahead;
  const float heading = std::atan2(ahead.x, ahead.z) + turn;
  return Vector3{std::sin(heading), 0, std::cos(heading)} * length(ahead);
}

/// A unit step from the point that keeps its distance along the line of sight.
std::optional<Vector3> step_across_view(Vector3 point) {
  const auto facing = math::Plane::from_point_normal(point, camera.direction);
  for (const Vector3 axis : {y_axis, x_axis, z_axis}) {
    const std::optional<Vector3> crossing = intersect_line(facing, origin, axis);
    // A point on the axis is its own crossing, which gives no direction.
    if (!crossing || *crossing == origin || length(*crossing - point) < least_offset) continue;
    return normalize(*crossing - point);
  }
  // Reached when each axis runs parallel to the plane, crosses it at the origin or crosses it too
  // near the point.
  return std::nullopt;
}

}  // namespace

math::Plane horizontal_plane(float height) { return math::Plane::from_point_normal({0, height, 0}, y_axis); }

Vector3 unproject_to_plane(math::Vector2 pixel, const math::Plane& plane) {
  const Vector3 near = frame_capture.unproject({pixel.x, pixel.y, 0});
  const Vector3 far = frame_capture.unproject({pixel.x, pixel.y, 1});
  return intersect_line(plane, near, far).value_or(Vector3{unset, unset, unset});
}

std::vector<Vector3> unproject_to_plane(std::span<const math::Vector2> pixels, const math::Plane& plane) {
  std::vector<Vector3> points;
  points.reserve(pixels.size());
  // Pixels without a crossing keep their place as NaN, so results match pixels by index.
  for (const math::Vector2 pixel : pixels) points.push_back(unproject_to_plane(pixel, plane));
  return points;
}

Vector3 project_from(Vector3 eye, Vector3 direction, Vector3 point) {
  // Works on a copy, since the other functions here read the shared capture.
  capture_t other = frame_capture;
  other.product = other.world * math::Matrix::look_at(eye, eye + direction, y_axis) * other.projection;
  return other.project(point);
}

marker_t project_to_screen(anchor_t& anchor, float lift, Vector3 point, float turn, float scale) {
  Vector3 position = frame_capture.project(point);
  // Taken before the lift, which would otherwise bring the marker in front of things nearer than
  // its point.
  const int32_t order = order_at(anchor, position.z);
  if (lift != 0) {
    point -= ground_direction(turn) * lift;
    position = frame_capture.project(point);
  }
  // The step stays at one depth, so its projected length is purely pixels per unit. If it covers
  // 40 pixels, a `scale` of 1.5 returns 60, while the anchor keeps the plain 40 for later calls.
  if (const std::optional<Vector3> step = step_across_view(point)) {
    anchor.last_scale = length(frame_capture.project(point + *step) - position);
  }
  return {position, order, anchor.last_scale * scale};
}

}  // namespace velmo::renderer
