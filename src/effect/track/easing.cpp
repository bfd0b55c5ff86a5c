/*
 * Computes the progress curves as plain functions of x; EaseFlicker alone also draws a random
 * number. None limits x itself, so one outside the expected range can give a value outside 0 to 1.
 */
#include "effect/track/easing.h"

#include <cmath>
#include <numbers>

#include "vlib/random/shared_random.h"

namespace {

// The absolute value folds negative half waves upwards: for a count of 2, x = 0.75 gives a sine of
// -1 and so a second peak of 1.
float Bumps(int count, double x) { return static_cast<float>(std::abs(std::sin(count * std::numbers::pi * x))); }

}  // namespace

float EaseOne(double) { return 1; }
float EaseLinear(double x) { return static_cast<float>(x); }
float EaseSquare(double x) { return static_cast<float>(x * x); }
float EaseCube(double x) { return static_cast<float>(x * x * x); }
float EaseSqrt(double x) { return static_cast<float>(std::sqrt(x)); }
float EaseRoot4(double x) { return static_cast<float>(std::sqrt(std::sqrt(x))); }

float EaseSinBump(double x) { return static_cast<float>(std::sin(std::numbers::pi * x)); }
float EaseSinBump2(double x) { return Bumps(2, x); }
float EaseSinBump3(double x) { return Bumps(3, x); }
float EaseSinBump4(double x) { return Bumps(4, x); }
float EaseSinBump10(double x) { return Bumps(10, x); }

float EaseFlicker(double x) { return RandMod(2) != 0 ? 0 : static_cast<float>(x); }

float EaseQuickRise(double x) {
  constexpr double risen = 0.15;
  // At 0.0375, a quarter of the rise, the root already gives 0.5.
  return x < risen ? EaseSqrt(x / risen) : 1;
}

float EaseRiseHoldFall(double x) {
  constexpr double held = 0.6;
  return x < held ? EaseQuickRise(x) : static_cast<float>(1 - (x - held) / (1 - held));
}

float EaseHoldFall(double x) {
  constexpr double held = 0.2, fallen = 0.6;
  if (x < held) return 1;
  // Halfway down, at 0.4, this is 1 - 0.2 / 0.4 = 0.5.
  return x >= fallen ? 0 : static_cast<float>(1 - (x - held) / (fallen - held));
}

float EaseLateRise(double x) {
  constexpr double waited = 0.65;
  return x < waited ? 0 : static_cast<float>((x - waited) / (1 - waited));
}
