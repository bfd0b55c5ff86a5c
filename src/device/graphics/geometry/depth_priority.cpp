/*
 * Turns a depth into a whole-number priority between two limits, along a fifth-root curve that
 * falls steeply near the far end.
 */
#include "device/graphics/geometry/depth_priority.h"

#include <algorithm>
#include <cmath>

#include "platform/math/convert.h"

namespace velmo::renderer {

int32_t depth_priority(float depth, int64_t low, int64_t high) {
  constexpr double curve = 0.2;
  // At a depth of 31/32 the share is (1/32)^0.2 = 0.5, so limits of 0 and 1000 give 500.
  const auto share = static_cast<float>(std::pow(1.0 - depth, curve));
  const int64_t above_low = math::saturate<int64_t>(static_cast<float>(high - low) * share);
  // The clamp keeps float rounding from carrying the result past either limit.
  return static_cast<int32_t>(low + std::max<int64_t>(std::min(above_low, high - low), 0));
}

}  // namespace velmo::renderer
