#pragma once

#include <cstdint>

#include "effect/kit/particles.h"
#include "effect/list/slot.h"
#include "platform/math/vector.h"

// Puffs of smoke and light that swell and fade.

/// One that stays where it is.
efEffect::Particle SpawnSmokeBillboard(math::Vector3 position, uint32_t color, float size);

/// Three that part and rise. A negative `start_time` delays them, and `speed` shortens their lives.
void SpawnSmokeTrio(math::Vector3 position, uint32_t color, float size, math::Vector3 drift, double start_time,
                    double speed);

// These glow. They drift out, turn back a little and rise.

/// The colour of fire.
efEffect::Particle SpawnSmokePuff(math::Vector3 position, float scale, double lifetime);

/// It is carried `drift` further in its life.
efEffect::Particle SpawnTintedSmokePuff(math::Vector3 position, uint32_t color, float scale, math::Vector3 drift,
                                        double lifetime);

/// It keeps closer to its start.
efEffect::Particle SpawnBreathPuff(math::Vector3 position, uint32_t color, float scale, Slot slot, double lifetime);

/// A ball of light that rises high, and darkens.
efEffect::Particle SpawnGlowPuff(math::Vector3 position, uint32_t color, float scale, double lifetime);
