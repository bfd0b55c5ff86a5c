/*
 * Answers two geometric questions from plain vectors, without any state: whether a point lies in a
 * triangle seen from above, and where two endless lines come closest.
 */
#include "device/graphics/geometry/proximity.h"

#include <cmath>
#include <limits>

using math::Vector3;

bool PointInTriangleXZ(Vector3 point, Vector3 a, Vector3 b, Vector3 c) {
  const auto area = [a](Vector3 p, Vector3 q) { return (p.x - a.x) * (q.z - a.z) - (q.x - a.x) * (p.z - a.z); };
  const float whole = area(b, c);
  if (whole == 0) return false;
  // `u` and `v` are the weights of `b` and `c`. Dividing by the signed whole area cancels the
  // winding, so the corners may come in either order.
  const float u = area(point, c) / whole;
  const float v = area(point, b) / -whole;
  return u >= 0 && v >= 0 && u + v <= 1;
}

ClosestPoints ClosestPointsOfLines(Vector3 a0, Vector3 a1, Vector3 b0, Vector3 b1) {
  const Vector3 a = a1 - a0, b = b1 - b0, offset = a0 - b0;
  const float aa = dot(a, a), bb = dot(b, b), ab = dot(b, a);
  const float along_a = dot(offset, a), along_b = dot(offset, b);
  const float determinant = aa * bb - ab * ab;

  // The determinant is 0 for parallel lines, where no single pair of points is nearest and the
  // division would fail.
  const bool unique = std::abs(determinant) > std::numeric_limits<float>::min();
  const float s = unique ? (ab * along_b - bb * along_a) / determinant : along_a / aa;
  const float t = unique ? (aa * along_b - ab * along_a) / determinant : along_b / bb;
  return {.on_a = a0 + a * s, .on_b = b0 + b * t, .s = s, .t = t, .unique = unique};
}
