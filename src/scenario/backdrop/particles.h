#pragma once

#include <memory>

#include "effect/particle/billboard.h"
#include "platform/math/vector.h"
#include "scenario/backdrop/settings.h"

/// A new particle somewhere in the area around `target`, without a texture. Null for an unknown kind.
std::unique_ptr<CBillboard> MakeBackdropParticle(const BackdropSettings& settings, math::Vector3 target);

/// Circles the straight way to `p1` in an upright plane. `p2` is the radius, the radians a second and the azimuth.
math::Vector3 BackdropSway(const Vec3Track& track, math::Vector3 start, Age age);
