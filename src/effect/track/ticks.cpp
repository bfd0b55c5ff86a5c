/*
 * Subtracts the interval counts at both ends: from 0.95 to 1.05 s at 0.5, 2 - 1 = 1.
 */
#include "effect/track/ticks.h"

#include <cmath>

#include "platform/math/convert.h"

uint32_t CountIntervalTicks(double interval, double now, double dt) {
  if (interval == 0) return 0;
  return math::saturate<uint32_t>(std::trunc(now / interval) - std::trunc((now - dt) / interval));
}
