#pragma once

#include <functional>
#include <unordered_map>
#include <vector>

#include "vlib/packed/value.h"

namespace velmo::deserialize_acp {

/// A decoded array or object. The parser fills it; everyone else reads it through a `value_t`.
struct container_t {
  packed::type_t type;
  std::vector<value_t> elements;
  std::vector<member_t> members;
  std::unordered_map<basic_string_t, size_t, std::hash<basic_string_t>, std::equal_to<>> member_index;
};

}  // namespace velmo::deserialize_acp
