#pragma once

#include <cstdint>

#include "effect/list/slot.h"
#include "platform/math/vector.h"

// Conditions drawn in particles alone: a whirlwind, and a curse.

/// A wind ring that circles `centre` four times a second, turns once a second and grows to `end_size`. False when it
/// was refused.
bool SpawnWhirlRing(math::Vector3 centre, float start_size, float end_size, float radius, float start_angle,
                    double lifetime);

/// A double helix of 120 wind rings, widest halfway up, and its sounds.
void SpawnWhirlwind(math::Vector3 position, float size);

/// A puff that drifts up to `spread` times its size outward, slows, and rises 3.5 to 5 times its size. A negative
/// `start_time` delays it. It advances in every update, whatever made it.
void SpawnSmokeMote(math::Vector3 position, uint32_t color, float size, float spread, Slot slot, double lifetime,
                    double start_time);

/// A dark double spiral of motes in a disc of `radius` that faces the camera, drawn from the rim to the centre in
/// `span` seconds while it turns through `sweep`, and then a black and a purple poison cloud.
void SpawnCurseSpiral(math::Vector3 position, float size, float radius, float sweep, double span);

// A curse on a unit, with its sounds. The large one turns twice, and closes with rings.
void SpawnCurse(math::Vector3 position, float size);
void SpawnCurseLarge(math::Vector3 position, float size);
