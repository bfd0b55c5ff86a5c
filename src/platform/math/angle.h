#pragma once

#include <numbers>

/// Angles are in radians. Seen from the tip of an axis towards the origin, a positive angle turns clockwise.
namespace math {

inline constexpr float pi = std::numbers::pi_v<float>;
inline constexpr float half_pi = pi / 2;
inline constexpr float two_pi = pi * 2;

constexpr float to_radians(float degrees) { return degrees * (pi / 180); }
constexpr float to_degrees(float radians) { return radians * (180 / pi); }

}  // namespace math
