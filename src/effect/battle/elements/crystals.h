#pragma once

#include "platform/math/vector.h"

/// Nine ice crystals, 4 units apart whatever the `scale`, that grow out of the ground after `delay` and shatter. `tilt`
/// leans them outward, `yaw` turns the way they lean; `with_wind` adds frost discs. Answers how long after `delay` they
/// are done.
double SpawnIceCrystals(math::Vector3 centre, bool with_wind, float scale, float yaw, float tilt, double delay);

/// Five clusters of crystals stacked one above the other, each 0.1 s after the one below.
void SpawnIceTower(math::Vector3 position);
