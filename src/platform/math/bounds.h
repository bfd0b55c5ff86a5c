#pragma once

#include <span>

#include "platform/math/vector.h"

/// Volumes around a set of points. No points give a volume that is all zero.
namespace math {

/// A box whose edges follow the axes.
struct Box {
  Vector3 min;
  Vector3 max;

  constexpr Vector3 center() const { return (min + max) * 0.5f; }
  constexpr Vector3 size() const { return max - min; }
  constexpr void include(Vector3 point) { *this = {minimize(point, min), maximize(point, max)}; }

  bool operator==(const Box&) const = default;
};

struct Sphere {
  Vector3 center;
  float radius = 0;
};

Box bounding_box(std::span<const Vector3> points);

/// Centred on the mean of the points, so it is seldom the smallest sphere that holds them.
Sphere bounding_sphere(std::span<const Vector3> points);

}  // namespace math
