/*
 * Draws random displacements about a base position, at most one for each call of Advance. Advance
 * keeps the time, and a distance and a sign are drawn for each axis.
 */
#include "scenario/picture/shake.h"

#include <cmath>

#include "platform/math/convert.h"
#include "vlib/random/shared_random.h"

namespace {

constexpr double shake_interval = 1.0f / 60;

uint32_t Draw() { return velmo::shared_random().next() >> 1; }

float DrawDistance(float amplitude, int32_t steps_per_pixel) {
  const auto resolution = static_cast<float>(steps_per_pixel);
  // The amplitude itself is never reached: 5 pixels at one step per pixel give 0 to 4. Less than
  // one step gives 0, which also keeps the remainder below from dividing by zero.
  const auto steps = math::saturate<uint32_t>(std::abs(amplitude) * resolution);
  return steps == 0 ? 0 : static_cast<float>(Draw() % steps) / resolution;
}

float DrawSign() { return Draw() % 2 == 1 ? 1 : -1; }

math::Vector2 DrawDisplacement(math::Vector2 amplitude, int32_t steps_per_pixel) {
  const float x = DrawDistance(amplitude.x, steps_per_pixel);
  const float y = DrawDistance(amplitude.y, steps_per_pixel);
  const float sign_y = DrawSign();
  const float sign_x = DrawSign();
  return {sign_x * x, sign_y * y};
}

}  // namespace

std::optional<math::Vector2> Shake::Advance(double step, int32_t steps_per_pixel) {
  timer += step;
  // A long step gives one throw, not several; the loop drops the whole intervals that have passed.
  const bool due = !IsStill() && timer >= shake_interval;
  while (timer > shake_interval) timer -= shake_interval;
  if (!due) return std::nullopt;
  return base + DrawDisplacement(amplitude, steps_per_pixel);
}
