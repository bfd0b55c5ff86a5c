/*
 * Keeps the "btConfig" array in memory as a table indexed by config id. Lookups go through
 * `find_config_entry`, which loads the document on first use, and the typed getters convert the
 * entry or return the caller's fallback. Pointers into the table end with `unload_config_table`,
 * after which the next lookup reads the document again.
 */
#include "gamedata/config/config.h"

#include <optional>
#include <stdexcept>
#include <vector>

#include "gamedata/text/data_log.h"
#include "vlib/packed/document.h"

namespace velmo {
namespace {

using config_table_t = std::vector<value_t>;

// Without a value the document is not loaded. An empty table counts as loaded, so a failed read is
// not repeated at each lookup.
std::optional<config_table_t> config;

value_t narrowest_real(double number) {
  const auto narrow = static_cast<float>(number);
  // 0.5 survives the trip through float and is stored as one, while 0.1 does not and stays a
  // double.
  return narrow == number ? value_t(narrow) : value_t(number);
}

value_t read_entry(size_t id, const deserialize_acp::value_t& element) {
  switch (element.type()) {
    case packed::type_t::false_value: return false;
    case packed::type_t::true_value: return true;
    case packed::type_t::signed_integer: return element.to_int_or(0);
    case packed::type_t::unsigned_integer: return element.to_uint_or(0);
    case packed::type_t::real: return narrowest_real(element.get_double().value_or(0));
    // The empty value still takes up its place, as leaving it out would shift every later id by
    // one.
    default: log_error(data_log_site(96), "unknown config type. ", id, ':', element); return {};
  }
}

config_table_t read_config() {
  const deserialize_acp::request_t request{.name = "btConfig"};
  try {
    const auto document = vdlDeserialize(request);
    if (!document.root().is_array()) throw std::runtime_error("not array");
    config_table_t entries;
    for (const auto& element : document.root().elements()) entries.push_back(read_entry(entries.size(), element));
    return entries;
  } catch (...) {
    request.log_caught_error();
    return {};
  }
}

bool is_integer_zero(const value_t& entry) {
  // The type is tested first, so a real 0.0 does not pass for the integer.
  return (entry.is<int32_t>() || entry.is<uint32_t>()) && entry.to_int().get<int32_t>() == 0;
}

void check_config_ids() {
  for (int checker = 0; const int32_t id : config_id::checkers) {
    if (const value_t* entry = find_config_entry(id); !entry) {
      log_error(data_log_site(124), "mismatch config id. #", id, " checker", checker);
    } else if (!is_integer_zero(*entry)) {
      log_error(data_log_site(128), "mismatch config id. #", id, " checker", checker, " is ", *entry);
    }
    ++checker;
  }
}

template <class Number>
Number get_config(int32_t id, value_t (value_t::*convert)() const, Number fallback) {
  const value_t* entry = find_config_entry(id);
  if (!entry) return fallback;
  const value_t number = (entry->*convert)();
  return number.is<Number>() ? number.get<Number>() : fallback;
}

}  // namespace

int32_t get_config_int(int32_t id, int32_t fallback) { return get_config(id, &value_t::to_int, fallback); }

float get_config_float(int32_t id, float fallback) { return get_config(id, &value_t::to_float, fallback); }

double get_config_double(int32_t id, double fallback) { return get_config(id, &value_t::to_double, fallback); }

const value_t* find_config_entry(int32_t id) {
  load_config_table();
  return id >= 0 && id < std::ssize(*config) ? &(*config)[id] : nullptr;
}

void load_config_table() {
  if (config) return;
  config = read_config();
  // Must follow the assignment: the check calls `find_config_entry`, which comes back here and
  // would load without end if `config` were still unset.
  check_config_ids();
}

void unload_config_table() { config.reset(); }

}  // namespace velmo
