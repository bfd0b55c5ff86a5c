#pragma once

#include "platform/math/vector.h"

/// The heaviest of storms, over seven cells by seven: a fire storm and ice in the middle, rock spikes on a diamond
/// around them, bolts and thunder balls between, and swirls of wind over it all.
void SpawnStormCrash(math::Vector3 position);
