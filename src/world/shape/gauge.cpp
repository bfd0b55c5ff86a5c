/*
 * Finds how far a gauge reaches by moving one side of its bar and leaving the other three. The
 * moving side runs from `start`, where the gauge is empty, to `end`, where it is full, and `end`
 * may be the smaller coordinate. Long and short bars follow different rules near the limits.
 */
#include "world/shape/gauge.h"

#include <cmath>
#include <limits>

namespace velmo::shape {
namespace {

/// A bar of this length can spare a unit at each end.
constexpr float long_bar = 8;

// Equal limits divide by 0 here, yet still end well: a value above them gives infinity and a full
// bar, one equal to them gives NaN, which fails both tests and leaves it empty.
float edge_of_short_bar(float start, float end, const limitted_value_t& level) {
  const double share = (level.value - level.lower) / (level.upper - level.lower);
  if (share >= 1) return end;
  return share > 0 ? static_cast<float>(start + share * (end - start)) : start;
}

float edge_of_long_bar(float start, float end, const limitted_value_t& level) {
  if (!(level.value > level.lower)) return start;
  if (level.value >= level.upper) return end;

  constexpr double infinity = std::numeric_limits<double>::infinity();
  // The nearest values inside the limits map to `first` and `last`. From 0 to 100 with limits 0
  // and 50, a value of 25 gives 1 + 0.5 * 98 = 50, and the smallest value above 0 gives 1.
  const double lower = std::nextafter(level.lower, infinity), upper = std::nextafter(level.upper, -infinity);
  const float unit = end < start ? -1 : 1;
  const float first = start + unit, last = end - unit;
  return first + static_cast<float>((level.value - lower) / (upper - lower) * (last - first));
}

float moving_edge(float start, float end, const limitted_value_t& level) {
  return std::abs(end - start) >= long_bar ? edge_of_long_bar(start, end, level) : edge_of_short_bar(start, end, level);
}

}  // namespace

math::RectF filled_part(math::RectF bar, dir_t direction, const limitted_value_t& level) {
  switch (direction) {
    case dir_t::up: bar.top = moving_edge(bar.bottom, bar.top, level); break;
    case dir_t::right: bar.right = moving_edge(bar.left, bar.right, level); break;
    case dir_t::down: bar.bottom = moving_edge(bar.top, bar.bottom, level); break;
    // A bar from -20 to 20 that holds 50 of 200 gets its left side at 19 - 0.25 * 38 = 9.5.
    case dir_t::left: bar.left = moving_edge(bar.right, bar.left, level); break;
  }
  return bar;
}

}  // namespace velmo::shape
