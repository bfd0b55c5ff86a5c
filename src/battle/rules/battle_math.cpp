/*
 * Turns angles and steps between cells into one of four facings, and supplies the wrapping,
 * rounding and jitter that go with the battle's rules.
 */
#include "battle/rules/battle_math.h"

#include <cmath>
#include <numbers>

#include "battle/rules/streams.h"
#include "platform/math/convert.h"

namespace velmo::battle {

double wrap_fmod(double x, double m) {
  if (std::isnan(x) || std::isnan(m) || std::isinf(m)) return std::nan("");
  if (m <= 0) return 0;
  if (std::isinf(x)) return x < 0 ? 0 : m;
  const double r = std::fmod(x, m);
  if (r >= 0) return r;
  // A tiny negative remainder would round up to m itself.
  const double wrapped = r + m;
  return wrapped < m ? wrapped : 0;
}

double round_half_even(double value) { return std::nearbyint(value); }

int32_t angle_to_direction4(double angle) {
  constexpr double quarter = std::numbers::pi / 2;
  const double turned = wrap_fmod(quarter - angle, 2 * std::numbers::pi);
  // Angle 0 gives index 1. Just short of a full turn the index is 4, which the modulo brings back
  // to 0.
  const int64_t index = math::truncate<int64_t>(turned / quarter + 0.5);
  return static_cast<int32_t>(((index % 4) + 4) % 4);
}

int32_t delta_to_direction4(int32_t dx, int32_t dy) {
  if (dx == 0 && dy == 0) return -1;
  // Slightly clockwise, so that an exact diagonal settles on one side.
  constexpr double tilt = 0.001;
  return angle_to_direction4(std::atan2(-static_cast<double>(dy), static_cast<double>(dx)) - tilt);
}

double uniform_jitter(double c) { return (activeinf::jitter_generator().unit_closed() * 2 - 1) * c; }

}  // namespace velmo::battle
