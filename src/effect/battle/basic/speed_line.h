#pragma once

#include <cstdint>

#include "effect/kit/particles.h"
#include "effect/list/slot.h"
#include "platform/math/vector.h"

/// A thin line that starts within `radius` of `centre`, and streams two to three times `size` along the unit vector
/// `heading` and a little outward. It takes an alpha of its own.
efEffect::Particle SpawnSpeedLine(math::Vector3 centre, math::Vector3 heading, uint32_t color, float radius, float size,
                                  Slot slot, double lifetime);
