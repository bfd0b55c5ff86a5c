#pragma once

#include <cstdint>

#include "device/graphics/geometry/proximity.h"
#include "field/collision/collision.h"
#include "platform/math/vector.h"

// Small pieces that the queries, the moves and the decals share.

inline math::Vector3 Flat(math::Vector3 v) { return {v.x, 0, v.z}; }

inline bool InUnitRange(float t) { return t >= 0 && t <= 1; }

inline float HorizontalDistanceSquared(math::Vector3 a, math::Vector3 b) {
  return (a.x - b.x) * (a.x - b.x) + (a.z - b.z) * (a.z - b.z);
}

/// Whether the face holds the point, seen from above; a point on an edge counts.
inline bool ContainsXZ(const Collision& collision, int32_t face, math::Vector3 point) {
  return PointInTriangleXZ(point, collision.Corner(face, 0), collision.Corner(face, 1), collision.Corner(face, 2));
}
