#pragma once

#include <cmath>

namespace velmo::field {

/// The angle brought into [start, start + period) by whole periods, in one step however large it is.
inline float wrap_angle(float angle, float start, float period) {
  const float rest = std::fmod(angle - start, period);
  return (rest < 0 ? rest + period : rest) + start;
}

}  // namespace velmo::field
