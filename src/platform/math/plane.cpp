#include "platform/math/plane.h"

namespace math {

Plane Plane::from_points(Vector3 first, Vector3 second, Vector3 third) {
  return from_point_normal(first, normalize(cross(second - first, third - first)));
}

Plane normalized(const Plane& plane) {
  const float size = length(plane.normal());
  return size == 0 ? Plane{} : Plane{plane.a / size, plane.b / size, plane.c / size, plane.d / size};
}

std::optional<Vector3> intersect_line(const Plane& plane, Vector3 from, Vector3 to) {
  const Vector3 direction = to - from;
  const float approach = dot(plane.normal(), direction);
  if (approach == 0) return std::nullopt;
  return from - direction * (dot_coord(plane, from) / approach);
}

Plane transform_plane(const Plane& plane, const Matrix& inverse_transpose) {
  const Vector4 v = Vector4{plane.a, plane.b, plane.c, plane.d} * inverse_transpose;
  return {v.x, v.y, v.z, v.w};
}

Matrix reflection(const Plane& plane) {
  const Plane unit = normalized(plane);
  const Vector3 back = unit.normal() * -2;
  Matrix result;
  result.set_row(0, Vector3{1, 0, 0} + back * unit.a);
  result.set_row(1, Vector3{0, 1, 0} + back * unit.b);
  result.set_row(2, Vector3{0, 0, 1} + back * unit.c);
  result.set_row(3, back * unit.d);
  return result;
}

}  // namespace math
