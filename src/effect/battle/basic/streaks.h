#pragma once

#include <cstddef>
#include <cstdint>

#include "effect/kit/particles.h"
#include "platform/math/vector.h"

// Streaks of light that fly out of a point.

// One on the screen, pointing along `rotation`. The first slides outward until its anchor is at `end_anchor`; the
// second shrinks and slides in from `start_anchor`.
efEffect::Particle SpawnSparkStreak(math::Vector3 position, uint32_t color, float width, float height, float rotation,
                                    float end_anchor, double lifetime);
efEffect::Particle SpawnSparkStreakShrink(math::Vector3 position, uint32_t color, float width, float height,
                                          float rotation, float start_anchor, double lifetime);

// Bursts that fly 1.2 to 1.8 times `spread` far, in 0.35 times `base_time`.

// In all directions; `stroke` is how broad they start. The first makes twelve.
void SpawnHitStreaks(math::Vector3 position, uint32_t color, float stroke, float spread, double base_time,
                     double delay);
void SpawnSparkBurst(math::Vector3 position, uint32_t color, float stroke, float spread, int count, double base_time,
                     double delay);

// Along the ground, and in the plane of the world's x and y.
void SpawnStreaksHorizontal(math::Vector3 position, uint32_t color, float spread, int count, float breadth,
                            double base_time, double delay);
void SpawnStreaksVertical(math::Vector3 position, uint32_t color, float spread, int count, float breadth,
                          double base_time, double delay);

/// One that rises from around a point. A black one takes the next colour of the rainbow.
void SpawnRisingStreak(math::Vector3 position, uint32_t color, float scale);

/// Two rising streaks and six glows, in blue and violet.
void SpawnRainbowRise(math::Vector3 position, float scale);

/// The colour as it is, unless it is black: then the next of seven rainbow colours, with its alpha.
uint32_t RainbowIfBlack(uint32_t color);

/// Steps through the seven rainbow colours, from red to violet and round again.
class RainbowCycle {
 public:
  /// With the alpha of `color`.
  uint32_t Next(uint32_t color);

 private:
  size_t next_ = 0;
};
