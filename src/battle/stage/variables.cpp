/*
 * Keeps the script's integer variables by name and turns command operands into numbers. A variable
 * that is not stored reads as 0.
 */
#include "battle/stage/variables.h"

#include "battle/stage/stage_log.h"
#include "platform/math/convert.h"

namespace velmo::battle {

int32_t system_t::variables_t::value_of(const deserialize_acp::value_t& operand) const {
  // A string is always a variable's name: "5" looks up a variable called 5.
  if (operand.is_string()) return get(operand.get_string().value_or(basic_string_t()));
  if (operand.is_bool()) return operand.to_bool_or(false) ? 1 : 0;
  // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
  if (operand.is_float()) return math::round_to_even(operand.get_double().value_or(0));
  if (const auto number = operand.get_int()) return *number;
  log_error(stage_log::unknown_var_name, "unknown var name: ", operand.to_string());
  return 0;
}

int32_t system_t::variables_t::get(const basic_string_t& name) const {
  const auto found = values_.find(name);
  return found == values_.end() ? 0 : found->second;
}

void system_t::variables_t::set(const basic_string_t& name, int32_t value) {
  // Erasing reads back as 0 all the same, and keeps zeros out of the map.
  if (value == 0) {
    values_.erase(name);
  } else {
    values_[name] = value;
  }
}

}  // namespace velmo::battle
