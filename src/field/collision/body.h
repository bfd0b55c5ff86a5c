#pragma once

#include <cstdint>

#include "field/collision/collision.h"
#include "platform/math/vector.h"

/// An upright cylinder on a collision, owned by its caller. A move reads it and writes it back whole.
struct SCollisionBody {
  /// On entry to a move it asks whether the move is free; after it, it tells whether it was.
  static constexpr uint8_t free_move_flag = 0x1;
  /// Every move clears these.
  static constexpr uint8_t cleared_flags = 0x6;

  math::Vector3 position;
  math::Vector3 groundPoint;  ///< On the ground under the body, as the last move found it.
  float radius = 1;           ///< Above 0.
  float height = 0;
  int32_t face = -1;      ///< The face it stands on; a value outside the faces means not set.
  int32_t wallFace = -1;  ///< The outline edge that stopped the last move, or -1.
  int32_t wallEdge = -1;
  uint8_t flags = 0;
};

// Each answers the body's new face, or -1 when the body cannot be put on the collision. A null collision stands for
// the current one. Moves keep the centre a radius inside the outline and slide along walls and round corners that jut
// into the ground; they use the collision's scratch, so they belong to the main thread.

int32_t Collision_MoveBody(Collision* collision, SCollisionBody& body, math::Vector3 displacement);
/// In steps of at most 0.9 radius, so that a long move meets each wall in turn.
int32_t Collision_MoveBodyStepped(Collision* collision, SCollisionBody& body, math::Vector3 displacement);
/// The body is unchanged on failure.
int32_t Collision_PlaceBody(Collision* collision, SCollisionBody& body, math::Vector3 point);
/// At the stand point nearest to the point; the body is unchanged on failure.
int32_t Collision_PlaceBodyNearest(Collision* collision, SCollisionBody& body, math::Vector3 point);
