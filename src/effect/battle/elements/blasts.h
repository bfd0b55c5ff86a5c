#pragma once

#include "platform/math/vector.h"

/// A burst of fire with two cones of flame, and its sounds.
void SpawnFire(math::Vector3 position);

/// A ball of smoke, and 0.5 s later 600 puffs that blow out over a second from the middle of a disc of radius 30 that
/// faces the camera, 10 units before the position.
void SpawnSmokeBlast(math::Vector3 position);
