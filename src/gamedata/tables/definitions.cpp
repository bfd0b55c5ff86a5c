/*
 * Turns the keys and entries of a packed table into ids and spans of definitions.
 */
#include "gamedata/tables/definitions.h"

#include <cstdlib>

#include "platform/math/convert.h"

namespace velmo {

int32_t id_of_key(const basic_string_t& key) {
  return math::saturate(static_cast<double>(std::strtoll(key.c_str(), nullptr, 10)));
}

std::span<const deserialize_acp::value_t> definitions_in(const deserialize_acp::value_t& entry) {
  const auto elements = entry.elements();
  if (elements.empty() || elements.front().is_array()) return elements;
  // A scalar in front means a lone definition, so the span of one points at the entry itself.
  if (elements.front().is_scalar()) return {&entry, 1};
  return {};
}

}  // namespace velmo
