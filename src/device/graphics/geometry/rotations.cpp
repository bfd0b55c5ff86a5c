/*
 * Turns one pair of directions onto another in two steps, first `from` onto `to`, then the up
 * vector that this turn carried along. Both forms share the axis and angle worked out here.
 */
#include "device/graphics/geometry/rotations.h"

#include <algorithm>
#include <cmath>

#include "platform/math/angle.h"

using math::Vector3;

namespace {

constexpr Vector3 y_axis{0, 1, 0};
constexpr Vector3 z_axis{0, 0, 1};

bool IsNegligible(Vector3 v) { return length(v) < 1e-6f; }

}  // namespace

AxisAngle RotationAxisBetween(Vector3 from, Vector3 to) {
  const bool point_apart = dot(from, to) < 0;
  const Vector3 axis = cross(from, to);
  // Parallel directions have no cross product, so an axis at right angles to `from` stands in,
  // made from z when `from` lies along y.
  if (IsNegligible(axis)) {
    const Vector3 any_axis = cross(y_axis, from);
    return {IsNegligible(any_axis) ? cross(z_axis, from) : any_axis, point_apart ? math::pi : 0};
  }
  // At a right angle rounding can push the sine past 1.
  const float angle = std::asin(std::min(length(axis), 1.0f));
  // An angle and its supplement share a sine, so the dot product decides: (1, 0, 0) to (-0.6, 0.8,
  // 0) gives asin 0.8 = 0.927, hence 2.214.
  return {axis, point_apart ? math::pi - angle : angle};
}

math::Matrix RotationBetweenMatrix(Vector3 from, Vector3 from_up, Vector3 to, Vector3 to_up) {
  const math::Matrix turn = RotationAxisBetween(from, to).ToMatrix();
  return turn * RotationAxisBetween(transform_normal(from_up, turn), to_up).ToMatrix();
}

math::Quaternion RotationBetweenQuaternion(Vector3 from, Vector3 from_up, Vector3 to, Vector3 to_up) {
  const math::Quaternion turn = RotationAxisBetween(from, to).ToQuaternion();
  return turn * RotationAxisBetween(transform_normal(from_up, to_matrix(turn)), to_up).ToQuaternion();
}

Vector3 OrthogonalVector(Vector3 normal, Vector3 vector) {
  const auto flattened = [normal](Vector3 v) { return v - normal * dot(normal, v); };
  Vector3 result = flattened(vector);
  // With `normal` and `vector` both along y, the first two tries vanish and z is the result.
  if (IsNegligible(result)) result = flattened(y_axis);
  if (IsNegligible(result)) result = flattened(z_axis);
  return normalize(result);
}
