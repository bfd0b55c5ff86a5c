#pragma once

#include <cstdint>

#include "platform/math/vector.h"

// Lights that rise one after another from a disc of radius `size` on the ground.

/// Thirty that swell and rush high up.
void SpawnSparkle(math::Vector3 position, uint32_t color, float size, double delay);

/// A hundred and twenty that rise slowly, with a sound. The colour's alpha counts twice.
void SpawnRisingBallDisc(math::Vector3 position, uint32_t color, float size);
