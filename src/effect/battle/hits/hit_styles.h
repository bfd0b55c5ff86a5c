#pragma once

#include "platform/math/vector.h"

// The light of a blow that lands, in the styles of the hit table. Each is made of the hits' building blocks.

/// Sparks that fountain up out of a burst of rings.
void SpawnHitStyle1(math::Vector3 position, float size);

/// The same in red, with sparks that fly out sideways.
void SpawnHitStyle2(math::Vector3 position, float size);

// A cut at `angle` across the screen, with sparks, streaks and rings.
void SpawnImpactBlue(math::Vector3 position, float size, float angle);
void SpawnImpactRed(math::Vector3 position, float size, float angle);

/// Streaks amid two orange flashes.
void SpawnHitStyle7(math::Vector3 position, float size);

/// A spray of fire in a burst of rings.
void SpawnHitStyle8(math::Vector3 position, float size);
