#pragma once

#include <cstdint>

#include "device/mesh/object.h"
#include "effect/particle/billboard.h"
#include "effect/track/paths.h"
#include "platform/math/matrix.h"
#include "platform/math/vector.h"

// What the shots that fly along an `Arch` have in common.

namespace efEffect {

/// From 0 at the start to 1 on arrival. A flight of no time arrives at once.
float FlightProgress(double moment, double duration);

/// The unit vector along the path, towards a point a little further on.
math::Vector3 FlightHeading(const Arch& path, float progress);

/// The world matrix of a mesh that points its y axis along the way, turned by `orientation`, and whose tip is at
/// `point`. Its pivot leads the tip by `lift` times `size`, and by a fifth of that on arrival.
math::Matrix FlightPose(math::Vector3 point, const math::Matrix& orientation, float size, float lift, float progress);

/// The tip of a mesh so placed.
inline math::Vector3 FlightTip(const math::Matrix& world) { return world.row(3); }

/// Draws the mesh unlit, and then the glow at its tip: in front of everything, unless it is a solid picture.
void DrawFlight(D3DObject* mesh, CBillboard* glow, const math::Matrix& world);

/// A glow at the tip, and two sparks that shoot on along the way, fall and flicker out.
void ShedTipSparkles(math::Vector3 tip, math::Vector3 heading, float size);

/// Glitter, a fireball and a ring on the ground where a strong shot lands. `fire` is the colour of the fireball.
void SpawnLandingBlast(math::Vector3 target, uint32_t glitter, uint32_t fire, float size);

}  // namespace efEffect
