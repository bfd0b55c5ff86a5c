#pragma once

#include <cstdint>

#include "platform/math/vector.h"

namespace velmo::effect {

/// What visual effects may ask of a unit.
class SUnit {
 public:
  virtual ~SUnit() = default;

  virtual bool is_special_unit() const = 0;
  virtual bool effect_query_3() const = 0;
  virtual bool effect_query_4() const = 0;
  virtual bool effect_query_5() const = 0;
  virtual int32_t effect_query_6() const = 0;
  virtual math::Vector3 effect_query_7() const = 0;
  /// A point that every unit shares, all zero.
  virtual const math::Vector3& effect_origin() const = 0;
};

}  // namespace velmo::effect
