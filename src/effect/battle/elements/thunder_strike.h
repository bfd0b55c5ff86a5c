#pragma once

#include <cstdint>

#include "platform/math/vector.h"

// Lightning that strikes a grid of points 5 units apart, `count` - 1 steps out from the position each way. The rings
// and thunder balls grow with the square of `size`. `variant` 0 strikes in orange with its own bolt texture, any other
// in blue. In a `diamond`, only the points within `count` - 1 steps along the grid are struck, each by three bolts.

void SpawnThunderStrike(math::Vector3 position, int count, float size, uint8_t variant, bool diamond);

/// The same, with the thunder's sounds.
void SpawnThunderStorm(math::Vector3 position, int count, float size, uint8_t variant, bool diamond);

/// A blue storm on a diamond of thirteen points, with sounds.
void SpawnThunderDiamond(math::Vector3 position);
