#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "field/collision/collision.h"
#include "platform/math/bounds.h"
#include "platform/math/vector.h"

// What other code asks a collision about points and rays. None of these writes to the collision, so the grid asks
// them from its worker while the main thread waits; a null collision stands for `DefaultCollision()`.

struct SCollisionHit {
  int32_t face = -1;
  math::Vector3 point;
};

/// The face first met straight below the point; -1 for none.
int32_t Collision_RayPick(const Collision* collision, math::Vector3 point);

/// Every face that the ray passes through, nearest first.
void Collision_CollectFaces(const Collision* collision, math::Vector3 origin, math::Vector3 direction,
                            std::vector<SCollisionHit>& hits);

/// Around every vertex of the walk collision, or of the current one without it; all zero without vertices.
math::Box Collision_BoundingBox();

/// The ground face over or under the point whose plane lies nearest to it along the vertical; -1 for none.
int32_t Collision_GroundFaceAt(const Collision* collision, math::Vector3 point);

/// The face on which a body of that radius would stand nearest to the point, and where; -1 and nothing written for
/// none.
int32_t Collision_NearestStandPoint(const Collision* collision, math::Vector3 point, float radius, float height,
                                    math::Vector3& stand_point);
