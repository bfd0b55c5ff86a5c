#include "platform/math/ray.h"

#include <algorithm>
#include <limits>

namespace math {

std::optional<TriangleHit> intersect_triangle(const Ray& ray, Vector3 a, Vector3 b, Vector3 c) {
  const Vector3 to_b = b - a, to_c = c - a, to_origin = ray.origin - a;
  const Vector3 across_c = cross(ray.direction, to_c), across_b = cross(to_origin, to_b);
  const float volume = dot(to_b, across_c);
  if (volume == 0) return std::nullopt;

  const TriangleHit hit{dot(to_origin, across_c) / volume, dot(ray.direction, across_b) / volume,
                        dot(to_c, across_b) / volume};
  if (hit.u >= 0 && hit.v >= 0 && hit.u + hit.v <= 1 && hit.distance >= 0) return hit;
  return std::nullopt;
}

bool hits_box(const Ray& ray, const Box& box) {
  float enter = 0, leave = std::numeric_limits<float>::infinity();
  for (const auto axis : {&Vector3::x, &Vector3::y, &Vector3::z}) {
    const float to_min = box.min.*axis - ray.origin.*axis, to_max = box.max.*axis - ray.origin.*axis;
    const float speed = ray.direction.*axis;
    if (speed == 0) {
      if (to_min > 0 || to_max < 0) return false;
      continue;
    }
    enter = std::max(enter, std::min(to_min / speed, to_max / speed));
    leave = std::min(leave, std::max(to_min / speed, to_max / speed));
  }
  return enter <= leave;
}

}  // namespace math
