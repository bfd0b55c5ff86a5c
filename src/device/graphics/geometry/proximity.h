#pragma once

#include "platform/math/vector.h"

/// Whether a point lies in a triangle or on its edges, seen from above. A triangle without area holds nothing.
bool PointInTriangleXZ(math::Vector3 point, math::Vector3 a, math::Vector3 b, math::Vector3 c);

struct ClosestPoints {
  math::Vector3 on_a;  ///< `a0 + s * (a1 - a0)`
  math::Vector3 on_b;  ///< `b0 + t * (b1 - b0)`
  float s = 0;
  float t = 0;

  /// False for parallel lines: `s` and `t` are then the projections of `a0 - b0` onto each line.
  bool unique = false;
};

/// Where the endless line through `a0` and `a1` comes nearest to the one through `b0` and `b1`.
ClosestPoints ClosestPointsOfLines(math::Vector3 a0, math::Vector3 a1, math::Vector3 b0, math::Vector3 b1);
