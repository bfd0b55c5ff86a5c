#pragma once

#include <cstdint>

#include "field/collision/body.h"
#include "platform/math/vector.h"

// A square picture laid onto the collision's faces around a body, with the texture and states that the caller set; the
// decal sets only its vertex format. Each answers the body's face, or -1 when it stands over no ground. `scale` widens
// the picture along its own x and z; `lift` raises it along the vertex normals. Main thread.

/// Each face as a fan of six triangles round the point nearest the body. Mode 3 or more: one colour; 1 and 2: fading
/// with the distance from the ground point; 0: from the position.
int32_t Collision_DrawSoftDecal(Collision* collision, SCollisionBody& body, float yaw, float lift, uint32_t color,
                                math::Vector2 scale, int mode);

/// Each face as one triangle. Mode 2 or more: one colour; below: shaded by the slope.
int32_t Collision_DrawDecal(Collision* collision, SCollisionBody& body, float yaw, float lift, uint32_t color,
                            math::Vector2 scale, int mode);
