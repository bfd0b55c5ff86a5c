/*
 * Random numbers, angles, points and alphas for the effects, drawn from one shared generator.
 * Every draw moves it on, so the order of calls decides what later ones get.
 */
#include "effect/kit/chance.h"

#include <cmath>

#include "effect/track/channels.h"
#include "effect/track/paths.h"
#include "platform/image/argb.h"
#include "platform/math/angle.h"

namespace efEffect {

// Can return `to` itself, and takes its bounds in either order; Below uses the half-open draw.
float Between(float from, float to) { return from + (to - from) * RandFloatClosed(); }
float Below(float from, float to) { return from + (to - from) * RandFloat(); }

double Seconds(double from, double to) { return from + (to - from) * velmo::shared_random().unit_closed(); }
double SecondsBelow(double from, double to) { return from + (to - from) * velmo::shared_random().unit(); }

// The shift clears the top bit of a 32-bit draw, so the cast can't turn negative. `count` must not
// be 0.
int RandomIndex(int count) { return static_cast<int>(velmo::shared_random().next() >> 1) % count; }

bool CoinFlip() { return RandMod(2) == 0; }
float RandomSign() { return CoinFlip() ? 1 : -1; }

float RandomAngle() { return RandFloat() * math::two_pi; }
float RandomTurn() { return RandFloatClosed() * math::two_pi; }

math::Vector3 RandomDirection() {
  // A local of its own fixes which draw comes first; the order of two arguments would be left
  // open.
  const float elevation = RandomAngle();
  return Direction(RandomAngle(), elevation);
}

math::Vector3 RandomOnCircle(float radius) { return OnCircle(RandomAngle(), radius); }

math::Vector3 RandomInDisc(float radius) { return RandomOnCircle(std::sqrt(RandFloatClosed()) * radius); }

math::Vector3 RandomInBall(float radius) {
  // Half the radius gets a quarter of the points but holds an eighth of the volume, so the middle
  // is denser.
  const float distance = std::sqrt(RandFloatClosed()) * radius;
  return RandomDirection() * distance;
}

uint32_t RandomAlpha(uint32_t color, uint32_t low, uint32_t high) {
  return argb::with_alpha(color, RandRange(low, high));
}

uint32_t RandomlyFaded(uint32_t color, uint32_t low, uint32_t high) { return ScaleAlpha(color, RandRange(low, high)); }

}  // namespace efEffect
