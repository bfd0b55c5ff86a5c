#pragma once

#include <cstddef>
#include <cstdint>

/// What the writer and the reader of packed values share. docs/formats/packed.md describes the format.
namespace velmo::packed {

enum class type_t : uint8_t {
  end,
  null,
  false_value,
  true_value,
  signed_integer,
  unsigned_integer,
  real,
  string,
  array,
  object,
  binary,
  dictionary_reference,
};

/// Starts and ends the dictionary of strings in front of the root value.
constexpr uint8_t dictionary_mark = 0x00;

/// The byte that every value starts with.
struct tag_t {
  /// The innermost open array or object ends in front of this tag.
  static constexpr uint8_t close_bit = 0x80;

  constexpr explicit tag_t(uint8_t byte) : byte(byte) {}
  constexpr tag_t(type_t type, int size_class) : byte(static_cast<uint8_t>(size_class << 4 | static_cast<int>(type))) {}

  constexpr type_t type() const { return static_cast<type_t>(byte & 0x0F); }
  constexpr int size_class() const { return byte >> 4 & 7; }
  constexpr bool closes() const { return byte & close_bit; }

  /// The size of the number, length or index that follows: 0, 1, 2, 4 or 8 bytes in a valid tag.
  constexpr size_t field_size() const { return (size_t{1} << size_class()) / 2; }

  uint8_t byte;
};

}  // namespace velmo::packed
