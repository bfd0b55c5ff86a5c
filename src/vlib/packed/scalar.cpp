/*
 * Decodes single values straight from the buffer each time they are asked for. Numbers, lengths
 * and indices all come from `read_field`, which fetches the bytes behind the tag. Numbers are
 * widened to one of three types and then converted to the wanted one. A field or content that runs
 * past the buffer gives no value, and `scalar_t::size` uses the same helpers to tell the parser
 * how far to move.
 */
#include "vlib/packed/scalar.h"

#include <algorithm>
#include <bit>
#include <concepts>
#include <cstring>
#include <string>
#include <variant>

#include "platform/math/convert.h"

namespace velmo::deserialize_acp {
namespace {

using packed::type_t;
using number_t = std::variant<int64_t, uint64_t, double>;

size_t header_size(const scalar_t& scalar) { return 1 + scalar.tag().field_size(); }

/// The field behind the tag, zero-extended.
std::optional<uint64_t> read_field(const scalar_t& scalar) {
  const size_t size = scalar.tag().field_size();
  uint64_t field = 0;
  // Size classes 5 to 7 would mean 16 to 64 bytes, more than `field` holds. An empty scalar fails
  // here too, as its header still counts one byte.
  if (size > sizeof field || header_size(scalar) > scalar.bytes.size()) return std::nullopt;
  // The bytes land at the low end of `field`, which takes a little-endian machine: 2C 01 becomes
  // 300.
  std::memcpy(&field, scalar.bytes.data() + 1, size);
  return field;
}

int64_t sign_extend(uint64_t field, size_t size) {
  // One byte FF is shifted up by 56 and back to give -1. The remainder turns 64 into 0 for a size
  // of 0, as shifting by the full width is undefined.
  const size_t spare_bits = (64 - 8 * size) % 64;
  return static_cast<int64_t>(field << spare_bits) >> spare_bits;
}

std::optional<number_t> read_number(const scalar_t& scalar) {
  const auto field = read_field(scalar);
  if (!field) return std::nullopt;
  const size_t size = scalar.tag().field_size();
  switch (scalar.tag().type()) {
    case type_t::signed_integer: return sign_extend(*field, size);
    case type_t::unsigned_integer: return *field;
    case type_t::real:
      if (size == sizeof(float)) return double{std::bit_cast<float>(static_cast<uint32_t>(*field))};
      // A real without a field is 0.0. One or two bytes make no real.
      if (size == 0 || size == sizeof(double)) return std::bit_cast<double>(*field);
      return std::nullopt;
    default: return std::nullopt;
  }
}

template <class Target>
Target convert(std::integral auto number) {
  // Integers wrap when the target is narrower or unsigned: -1 becomes 4294967295 as `uint32_t`. As
  // `bool`, whatever is not 0 is true.
  return static_cast<Target>(number);
}

template <class Target>
Target convert(double number) {
  if constexpr (std::signed_integral<Target>) {
    return math::truncate<Target>(number);
  } else if constexpr (std::same_as<Target, uint32_t>) {
    return math::truncate_unsigned(number);
  } else if constexpr (std::same_as<Target, uint64_t>) {
    // Negative numbers go through `int64_t` and then wrap like integers, so -1.5 becomes 2^64 - 1.
    // Casting -1.5 straight to an unsigned type is undefined.
    return number > 0 ? math::saturate<uint64_t>(number) : static_cast<uint64_t>(math::truncate<int64_t>(number));
  } else {
    return static_cast<Target>(number);
  }
}

template <class Target>
std::optional<Target> as_number(const scalar_t& scalar) {
  const auto number = read_number(scalar);
  if (!number) return std::nullopt;
  return std::visit([](auto source) { return convert<Target>(source); }, *number);
}

/// The length of a string or of binary data. Only the low 32 bits of the field count.
std::optional<uint32_t> read_length(const scalar_t& scalar) {
  const type_t type = scalar.tag().type();
  if (type != type_t::string && type != type_t::binary) return std::nullopt;
  return read_field(scalar);
}

std::optional<platform::ByteView> read_content(const scalar_t& scalar) {
  const auto length = read_length(scalar);
  // The length is tested first: having one proves that the header fits, so the subtraction cannot
  // wrap below zero.
  if (!length || *length > scalar.bytes.size() - header_size(scalar)) return std::nullopt;
  return scalar.bytes.subspan(header_size(scalar), *length);
}

std::optional<basic_string_t> look_up(const scalar_t& scalar) {
  const auto index = read_field(scalar);
  if (!index || scalar.tag().field_size() > sizeof(uint32_t)) return std::nullopt;
  if (!scalar.dictionary || *index >= scalar.dictionary->size()) return std::nullopt;
  return (*scalar.dictionary)[*index];
}

basic_string_t write_out(std::integral auto number) { return std::to_string(number); }

basic_string_t write_out(double number) { return basic_string_t::format("%g", number); }

basic_string_t describe_binary(const scalar_t& scalar) {
  // Without a length field the text is "binary(size:)". Otherwise it shows the stored length, even
  // if the content is cut off.
  const auto length = scalar.tag().size_class() > 0 ? read_length(scalar) : std::nullopt;
  return "binary(size:" + (length ? std::to_string(*length) : "") + ")";
}

}  // namespace

// A string with a one-byte length of 5 takes 1 + 1 + 5 = 7 bytes. The cap keeps the parser's skip
// inside the buffer when content is cut off, and a missing length counts as 0.
size_t scalar_t::size() const { return std::min(bytes.size(), header_size(*this) + read_length(*this).value_or(0)); }

std::optional<bool> as_bool(const scalar_t& scalar) {
  const type_t type = scalar.tag().type();
  if (type == type_t::false_value || type == type_t::true_value) return type == type_t::true_value;
  return as_number<bool>(scalar);
}

std::optional<int32_t> as_int(const scalar_t& scalar) { return as_number<int32_t>(scalar); }

std::optional<uint32_t> as_uint(const scalar_t& scalar) { return as_number<uint32_t>(scalar); }

std::optional<int64_t> as_int64(const scalar_t& scalar) { return as_number<int64_t>(scalar); }

std::optional<uint64_t> as_uint64(const scalar_t& scalar) { return as_number<uint64_t>(scalar); }

std::optional<float> as_float(const scalar_t& scalar) { return as_number<float>(scalar); }

std::optional<double> as_double(const scalar_t& scalar) { return as_number<double>(scalar); }

std::optional<platform::ByteView> as_binary(const scalar_t& scalar) {
  return scalar.tag().type() == type_t::binary ? read_content(scalar) : std::nullopt;
}

std::optional<basic_string_t> as_string(const scalar_t& scalar) {
  switch (scalar.tag().type()) {
    case type_t::null: return "null";
    case type_t::false_value: return "false";
    case type_t::true_value: return "true";
    case type_t::dictionary_reference: return look_up(scalar);
    case type_t::string:
      if (const auto content = read_content(scalar)) return platform::as_text(*content);
      return std::nullopt;
    default:
      if (const auto number = read_number(scalar)) return std::visit([](auto n) { return write_out(n); }, *number);
      return std::nullopt;
  }
}

basic_string_t text_of(const scalar_t& scalar) {
  // Must come first: the tag of an empty scalar reads as `end`, which would give "unknown".
  if (scalar.bytes.empty()) return {};
  if (auto text = as_string(scalar)) return std::move(*text);
  const type_t type = scalar.tag().type();
  if (type == type_t::array) return "(array?)";
  if (type == type_t::object) return "(object?)";
  if (type == type_t::binary) return describe_binary(scalar);
  // Empty text is left for a number or string that cannot be decoded and for a reference that
  // finds no entry.
  return type == type_t::end || type > type_t::dictionary_reference ? "unknown" : "";
}

}  // namespace velmo::deserialize_acp
