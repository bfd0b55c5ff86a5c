#pragma once

#include <cmath>

#include "platform/math/vector.h"

// Places and directions in the world. An azimuth runs along the ground, from the x axis towards the z axis.
namespace efEffect {

constexpr math::Vector3 Up(float height = 1) { return {0, height, 0}; }

/// A point of a circle on the ground.
inline math::Vector3 OnCircle(float azimuth, float radius = 1) {
  return {std::cos(azimuth) * radius, 0, std::sin(azimuth) * radius};
}

/// A unit vector.
inline math::Vector3 Direction(float azimuth, float elevation) {
  return OnCircle(azimuth, std::cos(elevation)) + Up(std::sin(elevation));
}

constexpr math::Vector3 Midway(math::Vector3 a, math::Vector3 b) { return (a + b) * 0.5f; }

/// The quadratic curve from `from` at 0 to `to` at 1.
constexpr math::Vector3 Bezier(math::Vector3 from, math::Vector3 control, math::Vector3 to, float t) {
  return from * ((1 - t) * (1 - t)) + control * (2 * t * (1 - t)) + to * (t * t);
}

/// A smooth path that passes through `middle` at 0.5, heading there as the straight way from `from` to `to` does.
struct Arch {
  math::Vector3 from, middle, to;

  constexpr math::Vector3 At(float t) const { return t < 0.5f ? FirstHalf(2 * t) : SecondHalf(2 * t - 1); }

  // Each half runs from 0 to 1.
  constexpr math::Vector3 FirstHalf(float t) const { return Bezier(from, middle - (to - from) * 0.25f, middle, t); }
  constexpr math::Vector3 SecondHalf(float t) const { return Bezier(middle, middle + (to - from) * 0.25f, to, t); }
};

}  // namespace efEffect
