#pragma once

#include "platform/math/vector.h"

// A unit that rises in strength: a column of rings that light up one above the other, and motes that float up.

/// Ten rings of radius `size` up to `height`, from the bottom.
void SpawnRingColumn(math::Vector3 position, float size, float height);

/// One mote that rises from a disc of about `radius`, `width` wide and four times as tall, `delay` seconds from now.
void SpawnRisingMote(double delay, math::Vector3 position, float radius, float height, float width);

/// Both, with a chord.
void SpawnAscension(math::Vector3 position, float size);
