#pragma once

#include "platform/math/vector.h"

/// One large splash, and then two dozen small ones around it, one after another.
void SpawnBloodSplash(math::Vector3 position, float size);
