#pragma once

#include "platform/math/vector.h"

// Skills that strike the ground in a diamond around a unit.

/// A jet of fire sparks `height` high from a column that shoots up and narrows, between two rings on the ground. A
/// negative `start_time` delays it; a positive one starts it part-way.
void SpawnFlarePillar(math::Vector3 position, float width, float height, double lifetime, double start_time);

/// Thirteen jets in a diamond, row after row, under a rotating hit.
void SpawnFlareField(math::Vector3 position, float size);

/// Twenty-five rock spikes in a diamond, largest in the middle.
void SpawnCrushField(math::Vector3 position, float size);
