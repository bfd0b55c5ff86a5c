/*
 * Computes an axis-aligned box and a sphere around a set of points, each in plain passes over the
 * span.
 */
#include "platform/math/bounds.h"

#include <algorithm>

namespace math {

Box bounding_box(std::span<const Vector3> points) {
  if (points.empty()) return {};
  // Starts from a real point, since an all-zero box would always take in the origin.
  Box box{points.front(), points.front()};
  for (const Vector3& point : points) box.include(point);
  return box;
}

Sphere bounding_sphere(std::span<const Vector3> points) {
  if (points.empty()) return {};
  Sphere sphere;
  for (const Vector3& point : points) sphere.center += point;
  sphere.center /= static_cast<float>(points.size());
  // Needs the finished centre, hence a second pass.
  for (const Vector3& point : points) sphere.radius = std::max(sphere.radius, length(point - sphere.center));
  return sphere;
}

}  // namespace math
