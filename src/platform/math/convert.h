#pragma once

#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>

/// Conversions between numbers that are defined for every input. A plain cast of a floating-point value that does not
/// fit is undefined, and such values do arrive from scripts and files.
namespace math {

/// Cuts towards zero. NaN and values out of range give the lowest integer, which the game reads as "unset".
template <std::signed_integral Int = int32_t>
constexpr Int truncate(double value) {
  constexpr Int lowest = std::numeric_limits<Int>::min();
  return value > static_cast<double>(lowest) && value < -static_cast<double>(lowest) ? static_cast<Int>(value) : lowest;
}

/// Cuts towards zero and keeps the low 32 bits, so that -1 and 0xFFFFFFFF are the same. NaN gives 0.
constexpr uint32_t truncate_unsigned(double value) { return static_cast<uint32_t>(truncate<int64_t>(value)); }

/// Cuts towards zero and stops at the ends of the integer's range. NaN gives 0.
template <std::integral Int = int32_t>
constexpr Int saturate(double value) {
  using Limits = std::numeric_limits<Int>;
  if (value != value) return 0;
  if (value <= static_cast<double>(Limits::min())) return Limits::min();
  if (value >= static_cast<double>(Limits::max())) return Limits::max();
  return static_cast<Int>(value);
}

// These three treat NaN and values out of range as `truncate` does.
inline int32_t floor_to_int(double value) { return truncate(std::floor(value)); }
inline int32_t ceil_to_int(double value) { return truncate(std::ceil(value)); }
inline int32_t round_to_even(double value) { return truncate(std::nearbyint(value)); }

}  // namespace math
