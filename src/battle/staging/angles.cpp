#include "battle/staging/angles.h"

#include <cmath>
#include <limits>

namespace velmo::battle {

float wrap_fmod(float x, float m) {
  if (std::isnan(x) || std::isnan(m) || std::isinf(m)) return std::numeric_limits<float>::quiet_NaN();
  if (!(m > 0)) return 0;
  if (std::isinf(x)) return x < 0 ? 0 : m;
  const float r = std::fmod(x, m);
  // A tiny negative remainder would round up to m itself.
  if (r < 0) return r + m < m ? r + m : 0;
  return r;
}

}  // namespace velmo::battle
