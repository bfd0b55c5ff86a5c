#pragma once

#include <cstdint>

#include "platform/math/vector.h"

// Handfuls of sparks that are thrown up from a point.

/// Red embers amid burning smoke.
void SpawnEmberBurst(math::Vector3 position, float scale);

/// Orange sparks and a flash.
void SpawnFireSparks(math::Vector3 position, float scale);

/// The smaller it is, the weaker the pull on its sparks. Below a scale of 0.7 they fall upward.
void SpawnSparkFountain(math::Vector3 position, float scale);

/// Glitter that only rises, and lights the scene around it.
void SpawnGlitterBurst(math::Vector3 position, uint32_t color, float scale);
