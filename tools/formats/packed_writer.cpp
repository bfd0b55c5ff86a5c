/*
 * Turns JSON into a packed document. The text is parsed, ids are resolved if it is a table, and
 * then the tree is walked once, each value going to the scope of the container around it. Numbers
 * take a short form when that loses nothing.
 */
#include "formats/packed_writer.h"

#include <bit>
#include <cstdint>
#include <stdexcept>
#include <utility>

#include "formats/json.h"
#include "vlib/packed/serialize.h"

namespace formats {
namespace {

using velmo::packed::type_t;
using velmo::serialize_acp::scope_t;

constexpr int four_byte_class = 3;
constexpr int eight_byte_class = 4;

void write_real(scope_t& scope, double number) {
  // Four bytes are enough if the number survives the way to `float` and back: 2.5 does, 0.1 needs
  // eight.
  if (const auto narrow = static_cast<float>(number); narrow == number) {
    scope.writer().write_field(type_t::real, four_byte_class, std::bit_cast<uint32_t>(narrow));
  } else {
    scope.writer().write_field(type_t::real, eight_byte_class, std::bit_cast<uint64_t>(number));
  }
}

void write_integer(scope_t& scope, std::integral auto number) {
  if (std::in_range<int32_t>(number)) {
    scope.write_int(static_cast<int32_t>(number));
  } else {
    // Only numbers outside the range of `int32_t` come here, so zero doesn't. 3000000000 is
    // unsigned with four bytes, 5000000000 unsigned with eight, and -3000000000 signed with eight.
    const type_t type = number > 0 ? type_t::unsigned_integer : type_t::signed_integer;
    const int size_class = std::in_range<uint32_t>(number) ? four_byte_class : eight_byte_class;
    scope.writer().write_field(type, size_class, static_cast<uint64_t>(number));
  }
}

void write_value(scope_t& scope, const Json& value);

void write_contents(scope_t&& scope, const Json& container) {
  for (const auto& item : container.items()) {
    // A key must come directly before its value. Array items have only an index, which is not
    // written.
    if (container.is_object()) scope.key(game_text(item.key()));
    write_value(scope, item.value());
  }
}

void write_value(scope_t& scope, const Json& value) {
  switch (value.type()) {
    case Json::value_t::array: write_contents(scope.array(), value); break;
    case Json::value_t::object: write_contents(scope.object(), value); break;
    case Json::value_t::string: scope.write_string(game_text(value.get<std::string>())); break;
    case Json::value_t::boolean: scope.write_bool(value.get<bool>()); break;
    case Json::value_t::number_integer: write_integer(scope, value.get<int64_t>()); break;
    case Json::value_t::number_unsigned: write_integer(scope, value.get<uint64_t>()); break;
    case Json::value_t::number_float: write_real(scope, value.get<double>()); break;
    default: scope.writer().write_tag(type_t::null);
  }
}

// Returns a copy in which "0x11000001" has become 285212673, at any depth. Every string that reads
// as hexadecimal is changed, even if it was meant as text.
Json with_ids_resolved(const Json& value) {
  if (const auto id = hexadecimal(value)) return *id;
  if (!value.is_structured()) return value;
  // Starting with the same type keeps an empty array or object what it is, instead of null.
  Json resolved(value.type());
  for (const auto& item : value.items()) {
    if (value.is_array()) {
      resolved.push_back(with_ids_resolved(item.value()));
    } else {
      const auto id = hexadecimal(item.key());
      // Keys must stay strings in JSON, hence the decimal text. "0x10" and "16" become one key,
      // and the later value stays.
      resolved[id ? std::to_string(*id) : item.key()] = with_ids_resolved(item.value());
    }
  }
  return resolved;
}

platform::Bytes pack(const Json& root) {
  if (!root.is_structured()) throw std::runtime_error("the root must be an array or an object");
  scope_t document(velmo::serialize_acp::strings_t::interned);
  write_value(document, root);
  return document.finish();
}

}  // namespace

platform::Bytes pack_json(std::string_view json) { return pack(parse_json(json)); }

platform::Bytes pack_table_json(std::string_view json) { return pack(with_ids_resolved(parse_json(json))); }

}  // namespace formats
