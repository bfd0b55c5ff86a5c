#pragma once

#include <cstdint>

#include "vlib/random/random.h"

namespace velmo {

/// The generator that effects, sounds, scripts and the AI have in common. Seeded at first use; main thread only.
random_t& shared_random();

}  // namespace velmo

// Draws of one step each from the shared generator.

/// In [0, 1).
float RandFloat();

/// In [0, 1].
float RandFloatClosed();

/// In [0, n). An n of 0 gives 0.
uint32_t RandMod(uint32_t n);

/// From the smaller bound up to, but without, the larger. Equal bounds are returned without a step.
uint32_t RandRange(uint32_t a, uint32_t b);
