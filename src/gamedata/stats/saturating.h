#pragma once

#include <cstdint>

#include "platform/math/convert.h"

namespace velmo {

/// A sum that stops at the ends of the 32-bit range. Scripts and saves may hand in any number, and one that wrapped
/// would empty a purse or send a unit back to level 1.
constexpr int32_t saturating_add(int32_t value, int64_t delta) {
  return math::saturate(static_cast<double>(value) + static_cast<double>(delta));
}

}  // namespace velmo
