#pragma once

#include <limits>

#include "platform/math/vector.h"

namespace velmo::inputter {

/// A stick that leans no further than this is at rest.
inline constexpr float direction_dead_zone = 0.4f;

/// Triggers that differ by no more than this are at rest.
inline constexpr float trigger_dead_zone = 0.1f;

/// Where the arrow keys or a stick point. A default one is empty.
struct direction_t {
  enum class source_t { none, keyboard, stick };

  source_t source = source_t::none;
  float magnitude = 0;                                    ///< 0 to 1.
  float angle = std::numeric_limits<float>::quiet_NaN();  ///< Radians, clockwise from up.

  bool held() const { return magnitude > direction_dead_zone; }
};

/// The arrow keys and those of the numeric pad. Opposite keys cancel each other.
direction_t read_keys();
direction_t read_stick();
direction_t read_second_stick();

/// The left trigger less the right one, from -1 to 1.
float read_trigger();

/// A direction as a movement on the screen, so that up is negative. Angles within 10 degrees of an axis snap to it. The
/// length runs from 0 at the dead zone to 1, raised to the exponent.
math::Vector2 stick_vector(const direction_t& direction, float exponent);

}  // namespace velmo::inputter
