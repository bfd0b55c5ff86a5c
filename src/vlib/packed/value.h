#pragma once

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

#include "vlib/packed/scalar.h"

namespace velmo::deserialize_acp {

struct container_t;
struct member_t;

/// A view of one packed value: nothing, a scalar, an array or an object. It is cheap to copy, and valid while the
/// parsed bytes are. Whatever is missing is the empty view, so look-ups chain and end in the caller's default:
///
///     const int cost = root["skills"][3]["cost"].to_int_or(1);
///     for (const auto& [name, skill] : root["named"].members()) ...
class value_t {
 public:
  value_t() = default;
  explicit value_t(scalar_t scalar) : scalar_(std::move(scalar)) {}

  /// `packed::type_t::end` for the empty view.
  packed::type_t type() const;

  bool empty() const { return !container_ && !is_scalar(); }
  bool is_scalar() const { return !scalar_.bytes.empty(); }
  bool is_array() const { return type() == packed::type_t::array; }
  bool is_object() const { return type() == packed::type_t::object; }
  bool is_float() const { return type() == packed::type_t::real; }
  bool is_null() const { return type() == packed::type_t::null; }
  bool is_bool() const { return type() == packed::type_t::false_value || type() == packed::type_t::true_value; }
  bool is_string() const { return type() == packed::type_t::string || type() == packed::type_t::dictionary_reference; }

  // In stored order. A value of another type has none.
  std::span<const value_t> elements() const;
  std::span<const member_t> members() const;

  const value_t& operator[](size_t index) const;
  const value_t& operator[](std::string_view key) const;

  /// Lets `as_int` and its kin take a view.
  operator const scalar_t&() const { return scalar_; }

  std::optional<int32_t> get_int() const { return as_int(scalar_); }
  std::optional<uint32_t> get_uint() const { return as_uint(scalar_); }
  std::optional<double> get_double() const { return as_double(scalar_); }
  std::optional<basic_string_t> get_string() const { return as_string(scalar_); }
  std::optional<platform::ByteView> get_binary() const { return as_binary(scalar_); }
  int64_t get_int64() const { return as_int64(scalar_).value_or(0); }
  uint64_t get_uint64() const { return as_uint64(scalar_).value_or(0); }

  bool to_bool_or(bool fallback) const { return as_bool(scalar_).value_or(fallback); }
  int32_t to_int_or(int32_t fallback) const { return get_int().value_or(fallback); }
  uint32_t to_uint_or(uint32_t fallback) const { return get_uint().value_or(fallback); }

  /// Any scalar as text; empty for the rest.
  basic_string_t to_string() const { return text_of(scalar_); }

 private:
  friend class parser_t;

  scalar_t scalar_;
  std::shared_ptr<container_t> container_;
};

struct member_t {
  basic_string_t key;
  value_t value;
};

inline float param_to_float(const value_t& value, float fallback) { return as_float(value).value_or(fallback); }

/// Writes a view much like JSON, but escapes nothing.
void print(std::ostream& out, const value_t& value);
std::ostream& operator<<(std::ostream& out, const value_t& value);

}  // namespace velmo::deserialize_acp
