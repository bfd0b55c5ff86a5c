#pragma once

#include <cstdint>

#include "platform/math/rect.h"

namespace velmo::shape {

/// The way in which a gauge grows.
enum class dir_t : int32_t { up = 0, right = 1, down = 2, left = 3 };

struct limitted_value_t {
  double value = 0;
  double lower = 0;
  double upper = 0;
};

/// The part of a bar that a value fills. In a bar of 8 units or more, a value between the limits never looks empty or
/// full.
math::RectF filled_part(math::RectF bar, dir_t direction, const limitted_value_t& level);

template <class Self>
class has_limitted_value_t {
 public:
  const limitted_value_t& limitted_value() const { return level_; }
  Self& set_limitted_value(double value, double lower, double upper) {
    level_ = {value, lower, upper};
    return static_cast<Self&>(*this);
  }
  Self& set_value(double value) { return set_limitted_value(value, level_.lower, level_.upper); }

 private:
  limitted_value_t level_;
};

template <class Self>
class has_direction_t {
 public:
  dir_t direction() const { return direction_; }
  Self& set_direction(dir_t direction) {
    direction_ = direction;
    return static_cast<Self&>(*this);
  }

 private:
  dir_t direction_ = dir_t::up;
};

}  // namespace velmo::shape
