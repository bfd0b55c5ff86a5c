#pragma once

#include <cstdint>

#include "effect/kit/models.h"
#include "effect/kit/particles.h"
#include "platform/math/vector.h"

// The wake of a strong shot that passes `position` along the unit vector `direction`. The colour's alpha plays no part.

/// Streams backward, within `radius` of the path.
efEffect::Particle SpawnArrowSpeedLine(math::Vector3 position, math::Vector3 direction, uint32_t color, float radius,
                                       float size);

/// A tube around the path, which widens and stretches forward.
efEffect::Model SpawnArrowCone(math::Vector3 position, math::Vector3 direction, uint32_t color, float size);
