#pragma once

#include "platform/math/vector.h"

// Directions in the ground plane, as angles in radians from the x axis towards the z axis.

/// The heading of a vector, in [0, 2π).
double WrapAngle(math::Vector3 vector);

/// The smaller angle between two headings, 0 to π.
double AngleDistance(double a, double b);

struct ArcPosition {
  /// The angle, or the nearer end of the arc. On an arc that crosses 0 it may exceed 2π.
  double clamped = 0;

  /// Where the angle lies before clamping: 0 at the start, 1 at the end, beyond them outside the arc.
  double ratio = 0;
};

/// The arc runs from `start` through rising angles to `end`.
ArcPosition ClampAngleToArc(double angle, double start, double end);
