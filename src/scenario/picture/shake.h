#pragma once

#include <cstdint>
#include <optional>

#include "platform/math/vector.h"

/// Throws a visual about its base position, sixty times a second.
struct Shake {
  bool IsStill() const { return amplitude == math::Vector2{}; }

  /// The new position when one is due. Displacements are multiples of 1 / `steps_per_pixel`.
  std::optional<math::Vector2> Advance(double step, int32_t steps_per_pixel);

  math::Vector2 amplitude;  ///< In pixels.
  math::Vector2 base;       ///< The position without the shake.
  double timer = 0;
};
