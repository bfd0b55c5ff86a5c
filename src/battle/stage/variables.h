#pragma once

#include <cstdint>
#include <map>

#include "battle/system/system.h"
#include "vlib/packed/value.h"
#include "vlib/text/basic_string.h"

namespace velmo::battle {

/// The stage's named integers. A variable never holds 0: storing 0 erases it, and a missing one reads as 0.
class system_t::variables_t {
 public:
  /// An operand as a number: a string names a variable; integers, unsigned values and booleans are themselves; a float
  /// is rounded half to even. Anything else is logged and counts as 0.
  int32_t value_of(const deserialize_acp::value_t& operand) const;

  int32_t get(const basic_string_t& name) const;
  void set(const basic_string_t& name, int32_t value);

  const std::map<basic_string_t, int32_t>& all() const { return values_; }

 private:
  std::map<basic_string_t, int32_t> values_;
};

}  // namespace velmo::battle
