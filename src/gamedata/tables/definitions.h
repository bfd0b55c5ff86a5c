#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <tuple>
#include <type_traits>

#include "vlib/packed/value.h"
#include "vlib/text/basic_string.h"

/// What the packed tables have in common: an object whose keys are ids in decimal, and definitions of the form
/// [code, field, field, ...].
namespace velmo {

/// The number that a key begins with, or 0.
int32_t id_of_key(const basic_string_t& key);

/// A table's entry is a list of definitions or a single one, which begins with its code. Some of the list's elements
/// may be no definitions.
std::span<const deserialize_acp::value_t> definitions_in(const deserialize_acp::value_t& entry);

/// Reads the fields of a definition one after another. A field that is missing or of the wrong type keeps its value.
class field_reader_t {
 public:
  explicit field_reader_t(const deserialize_acp::value_t& definition) : definition_(definition) {}

  /// `record.fields()` ties the members to be read, in their stored order.
  template <class Record>
  Record read_record() {
    Record record;
    std::apply([this](auto&... fields) { (this->read(fields), ...); }, record.fields());
    return record;
  }

 private:
  void read(bool& field) { field = next().to_bool_or(field); }
  void read(int32_t& field) { field = next().to_int_or(field); }
  void read(uint32_t& field) { field = next().to_uint_or(field); }
  void read(float& field) { field = param_to_float(next(), field); }
  void read(double& field) { field = next().get_double().value_or(field); }
  void read(basic_string_t& field) { field = next().get_string().value_or(field); }

  template <class Enum>
  requires std::is_enum_v<Enum>
  void read(Enum& field) { field = static_cast<Enum>(next().to_int_or(static_cast<int32_t>(field))); }

  template <class Number, size_t Count>
  void read(std::array<Number, Count>& fields) {
    for (Number& field : fields) read(field);
  }

  const deserialize_acp::value_t& next() { return definition_[++index_]; }

  const deserialize_acp::value_t& definition_;
  size_t index_ = 0;  ///< Of the element read last; the code is the first.
};

}  // namespace velmo
