#include "effect/track/ticks.h"

#include "platform/math/convert.h"

uint32_t CountIntervalTicks(double interval, double now, double dt) {
  if (interval == 0) return 0;
  const auto ticks_until = [&](double time) { return math::saturate<uint64_t>(time / interval); };
  return static_cast<uint32_t>(ticks_until(now) - ticks_until(now - dt));
}
