#pragma once

#include <optional>

#include "platform/math/matrix.h"
#include "platform/math/vector.h"

namespace math {

/// The points where a x + b y + c z + d is zero.
struct Plane {
  float a = 0;
  float b = 0;
  float c = 0;
  float d = 0;

  /// The normal is taken as it is, not normalised.
  static constexpr Plane from_point_normal(Vector3 point, Vector3 normal) {
    return {normal.x, normal.y, normal.z, -dot(point, normal)};
  }
  /// Has a unit normal, on the side from which the corners run clockwise.
  static Plane from_points(Vector3 first, Vector3 second, Vector3 third);

  constexpr Vector3 normal() const { return {a, b, c}; }

  bool operator==(const Plane&) const = default;
};

/// How far a point lies on the normal's side, in lengths of the normal.
constexpr float dot_coord(const Plane& plane, Vector3 point) { return dot(plane.normal(), point) + plane.d; }

/// The same plane with a unit normal; all zero when it has no normal.
Plane normalized(const Plane& plane);

/// Where the endless line through two points meets the plane; nothing when they are parallel.
std::optional<Vector3> intersect_line(const Plane& plane, Vector3 from, Vector3 to);

/// To move a plane as `m` moves points, pass the transposed inverse of `m`.
Plane transform_plane(const Plane& plane, const Matrix& inverse_transpose);

/// The transform that mirrors space in the plane.
Matrix reflection(const Plane& plane);

}  // namespace math
