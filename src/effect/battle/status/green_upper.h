#pragma once

#include "platform/math/vector.h"

// Green lights that whirl around a unit whose strength rises.

/// Thirty spinning pieces that start `height` up near the axis, dip and come to rest low and further out, one after
/// another from `delay` to 0.6 s later. `size` is that of a piece.
void SpawnFlurry(math::Vector3 position, float size, float height, double delay);

/// Thirty streaks that shoot up and outward from a ring of `radius`, from `delay` to 0.6 s later. `width` sets how
/// broad they are.
void SpawnGreenStreaks(math::Vector3 position, float width, float radius, double delay);

/// A flurry around a column of rising cones.
void SpawnGreenUpper(math::Vector3 position, float size);

/// Three flurries stacked one above the other, and streaks, around a louder column.
void SpawnGreenUpperTriple(math::Vector3 position, float size);
