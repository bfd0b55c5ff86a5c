#pragma once

#include <cmath>
#include <numeric>

#include "platform/math/rect.h"

namespace math {

/// Rounded towards the top left corner.
constexpr Point centre(const Rect& rect) {
  return {std::midpoint(rect.left, rect.right), std::midpoint(rect.top, rect.bottom)};
}

inline double distance(Point a, Point b) {
  return std::hypot(static_cast<double>(a.x) - b.x, static_cast<double>(a.y) - b.y);
}

}  // namespace math
