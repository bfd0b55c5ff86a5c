#pragma once

#include <cstdint>
#include <optional>

#include "field/collision/collision.h"

/// An edge of a face: edge k runs from corner k to corner k + 1.
struct SCollisionEdge {
  int32_t face = -1;
  int edge = 0;
};

/// Turns round the vertex through the faces that share it, starting across `from`, until it meets an edge without
/// neighbour; none when it comes back to where it started.
std::optional<SCollisionEdge> NextOutlineEdge(const Collision& collision, SCollisionEdge from, uint32_t vertex);

/// The vector with y set to 0, normalised.
math::Vector3 Horizontal(math::Vector3 v);
