#pragma once

#include <optional>

#include "platform/math/bounds.h"
#include "platform/math/vector.h"

namespace math {

/// A half-line. The direction may have any length, and distances along the ray are counted in that length.
struct Ray {
  Vector3 origin;
  Vector3 direction;

  constexpr Vector3 at(float distance) const { return origin + direction * distance; }
};

/// The point is both `ray.at(distance)` and `barycentric(a, b, c, u, v)`.
struct TriangleHit {
  float u = 0;
  float v = 0;
  float distance = 0;
};

/// A triangle is hit from either side, its edges included.
std::optional<TriangleHit> intersect_triangle(const Ray& ray, Vector3 a, Vector3 b, Vector3 c);

/// Whether the ray touches the box or starts in it.
bool hits_box(const Ray& ray, const Box& box);

}  // namespace math
