#pragma once

#include <cstdint>

#include "effect/kit/models.h"
#include "platform/math/vector.h"

// The models of a blow that pierces along the unit vector `direction`.

/// A cone of rays that opens from nothing to `radius`. With a negative height it points backward.
efEffect::Model SpawnRayCone(math::Vector3 position, math::Vector3 direction, const efEffect::RingShape& shape,
                             float radius, float height, double lifetime);

/// A tube that narrows from `radius` to a line as it shoots out to `length`, shaded from its far end to its foot.
efEffect::Model SpawnStreakCylinder(math::Vector3 position, math::Vector3 direction, uint32_t far_color,
                                    uint32_t foot_color, float radius, float length, double lifetime);
