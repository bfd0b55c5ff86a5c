#pragma once

#include "platform/math/vector.h"

// What gathers around a unit as it casts.

/// Two waves of rings and rays that rush into a point, the small rings in the colour of an element from 1 to 6, or
/// white.
void SpawnConcentrateRings(math::Vector3 position, int element);

/// Two circles of runes that turn against each other on the ground, amid rising lights.
void SpawnMagicSquare(math::Vector3 position, float size);
