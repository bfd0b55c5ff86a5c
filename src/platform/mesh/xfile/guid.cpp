/*
 * Reads an id from its written form, two hexadecimal digits for each byte, with the fields in the
 * order of the struct.
 */
#include "platform/mesh/xfile/guid.h"

#include <charconv>
#include <string>

#include "platform/data/byte_reader.h"

namespace mesh::xfile {
namespace {

template <class Field>
Field hexadecimal(std::string_view digits, size_t byte_offset) {
  // The field `second`, at byte 4 and two bytes long, takes digits 8 to 11.
  const std::string_view part = digits.substr(2 * byte_offset, 2 * sizeof(Field));
  Field value = 0;
  // Stopping short of the end means that some character was no digit.
  if (std::from_chars(part.begin(), part.end(), value, 16).ptr != part.end()) throw platform::MalformedData("bad id");
  return value;
}

}  // namespace

Guid Guid::parse(std::string_view text) {
  std::string digits(text);
  std::erase_if(digits, [](char c) { return c == '-' || c == ' '; });
  if (digits.size() != 2 * sizeof(Guid)) throw platform::MalformedData("bad id");

  Guid id{hexadecimal<uint32_t>(digits, offsetof(Guid, first)), hexadecimal<uint16_t>(digits, offsetof(Guid, second)),
          hexadecimal<uint16_t>(digits, offsetof(Guid, third))};
  for (size_t i = 0; i < id.rest.size(); ++i) id.rest[i] = hexadecimal<uint8_t>(digits, offsetof(Guid, rest) + i);
  return id;
}

}  // namespace mesh::xfile
