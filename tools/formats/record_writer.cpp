/*
 * Builds files of records with a fixed size, from ready bytes or from JSON. The declared fields
 * first become a layout of offsets. Each row is then laid over the defaults and stored field by
 * field in a record of its own, which is appended only when it is complete. Errors gain the record
 * and the field on their way out.
 */
#include "formats/record_writer.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>
#include <regex>
#include <stdexcept>
#include <utility>
#include <vector>

#include "formats/json.h"
#include "platform/data/byte_writer.h"

namespace formats {
namespace {

using platform::ByteWriter;

/// A JSON integer, a boolean, or hexadecimal in a string.
int64_t integer_of(const Json& value) {
  if (value.is_number_integer()) return value.get<int64_t>();
  if (value.is_boolean()) return value.get<bool>();
  if (const auto number = hexadecimal(value)) return *number;
  throw std::runtime_error(value.dump() + " is no integer");
}

template <class Number>
void write_number(ByteWriter& out, const Json& value) {
  if constexpr (std::floating_point<Number>) {
    // Null stands for "not a number", which JSON can't express itself.
    out.write(value.is_null() ? std::numeric_limits<Number>::quiet_NaN() : value.get<Number>());
  } else {
    const int64_t number = integer_of(value);
    // Numbers are checked, not cut off: 300 in a "u8" throws.
    if (!std::in_range<Number>(number)) throw std::runtime_error(value.dump() + " is out of range");
    out.write(static_cast<Number>(number));
  }
}

/// Arrays may be nested, to show the rows of a field that has several.
template <class Number>
void write_numbers(ByteWriter& out, const Json& value) {
  // A single value counts as one element, and [[1, 2], [3, 4]] writes the same bytes as [1, 2, 3,
  // 4].
  if (!value.is_array()) return write_number<Number>(out, value);
  for (const Json& element : value) write_numbers<Number>(out, element);
}

// Adds no terminator, so a text may fill its field to the last byte.
void write_text(ByteWriter& out, const Json& value) {
  out.write_bytes(platform::text_bytes(game_text(value.get<std::string>())));
}

// `size` is that of one element. The function pointer lets one map hold writers for different
// number types.
struct FieldType {
  size_t size;
  void (*write)(ByteWriter&, const Json&);
};

template <class Number>
constexpr FieldType number_type = {sizeof(Number), write_numbers<Number>};

const std::map<std::string, FieldType> field_types = {
    {"i8", number_type<int8_t>},    {"u8", number_type<uint8_t>},  {"i16", number_type<int16_t>},
    {"u16", number_type<uint16_t>}, {"i32", number_type<int32_t>}, {"u32", number_type<uint32_t>},
    {"f32", number_type<float>},    {"f64", number_type<double>},  {"text", {1, write_text}},
    {"pad", number_type<uint8_t>},
};

// `offset` counts from the start of the record, and `size` covers all elements.
struct Field {
  FieldType type;
  size_t offset;
  size_t size;
};

struct Layout {
  std::map<std::string, Field> fields;
  // While the layout is being read, this is also the offset of the next field.
  size_t record_size = 0;
};

Layout read_layout(const Json& declarations) {
  // A type, then perhaps a count in brackets and a name. After "u32 id", "i16[2] range" gets
  // offset 4 and size 4, and the record grows to 8 bytes. Nothing is aligned, so gaps must be
  // declared.
  static const std::regex syntax(R"((\w+)(?:\[(\d+)\])?(?: +(\w+))?)");
  Layout layout;
  for (const std::string& declaration : declarations.get<std::vector<std::string>>()) {
    std::smatch match;
    if (!std::regex_match(declaration, match, syntax) || !field_types.contains(match[1]) ||
        layout.fields.contains(match[3])) {
      throw std::runtime_error(fmt::format("bad or repeated field \"{}\"", declaration));
    }
    const FieldType& type = field_types.at(match[1]);
    const Field field{type, layout.record_size, type.size * (match[2].matched ? std::stoul(match[2]) : 1)};
    // A field without a name only takes up space, and no row can set it.
    if (match[3].matched) layout.fields.emplace(match[3], field);
    layout.record_size += field.size;
  }
  return layout;
}

void store_field(platform::Bytes& record, const Layout& layout, const std::string& name, const Json& value) {
  if (!layout.fields.contains(name)) throw std::runtime_error("no such field");
  const Field& field = layout.fields.at(name);
  ByteWriter out;
  field.type.write(out, value);
  // The length is checked before the record is touched. A shorter value is fine and leaves the
  // rest of the field as it was: [1] in an "i16[2]" sets the first two bytes.
  if (out.size() > field.size) throw std::runtime_error("too long");
  std::ranges::copy(out.bytes(), record.begin() + field.offset);
}

void write_record(ByteWriter& out, const Layout& layout, const Json& row) {
  platform::Bytes record(layout.record_size);
  for (const auto& member : row.items()) {
    try {
      store_field(record, layout, member.key(), member.value());
    } catch (const std::exception& error) {
      // Only finished records are in `out`, so its size gives the index, from 0: 24 bytes with
      // records of 8 mean record 3. The size can't be 0 here, as the caller has checked it.
      const size_t index = out.size() / layout.record_size;
      throw std::runtime_error(fmt::format("record {}, \"{}\": {}", index, member.key(), error.what()));
    }
  }
  out.write_bytes(record);
}

}  // namespace

platform::Bytes record_file(platform::ByteView records, size_t record_size) {
  constexpr size_t header_size = 16;
  ByteWriter out;
  // The header has four words: the signature, the size of the whole file, the record size and the
  // count. Two records of 8 bytes give 32, 8 and 2. `record_size` must not be 0 and should divide
  // the records evenly.
  out.write_bytes(platform::text_bytes("FLD1")).write<uint32_t>(header_size + records.size());
  out.write<uint32_t>(record_size).write<uint32_t>(records.size() / record_size);
  return out.write_bytes(records).take();
}

platform::Bytes record_file_from_json(std::string_view json) {
  const Json table = parse_json(json);
  const Layout layout = read_layout(table.at("fields"));
  // The stated size is a cross-check on the declarations, so that a forgotten field is noticed
  // before any row is written.
  if (layout.record_size == 0 || layout.record_size != table.at("size").get<size_t>()) {
    throw std::runtime_error(fmt::format("the fields take {} bytes, which is not the size", layout.record_size));
  }
  ByteWriter records;
  for (const Json& row : table.at("records")) {
    Json with_defaults = table.value("defaults", Json::object());
    // A member of the row replaces the whole default, so arrays are not merged.
    with_defaults.update(row);
    write_record(records, layout, with_defaults);
  }
  return table.value("header", true) ? record_file(records.bytes(), layout.record_size) : records.take();
}

}  // namespace formats
