#pragma once

#include <concepts>
#include <cstdint>
#include <iosfwd>
#include <map>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace velmo {

/// A value whose type is known only at run time, such as a tuning number. Copies are deep.
///
///     const value_t number = entry.to_int();
///     return number.is<int32_t>() ? number.get<int32_t>() : fallback;
class value_t {
 public:
  using array_t = std::vector<value_t>;
  using hash_t = std::map<std::string, value_t>;

  enum class kind_t { none, boolean, int32, uint32, real, string, array, hash, holder };

  value_t() = default;
  value_t(const char* text) : payload_(std::string(text ? text : "")) {}
  value_t(std::string text) : payload_(std::move(text)) {}
  explicit value_t(array_t elements) : payload_(std::move(elements)) {}
  explicit value_t(hash_t entries) : payload_(std::move(entries)) {}

  template <class Number>
  requires std::is_arithmetic_v<Number> value_t(Number number) : payload_(std::in_place_type<Number>, number) {}

  /// All numbers of more than 32 bits are of the kind `holder`.
  kind_t kind() const;

  template <class T>
  bool is() const {
    return std::holds_alternative<T>(payload_);
  }

  /// Throws unless `is<T>()`.
  template <class T>
  const T& get() const {
    return std::get<T>(payload_);
  }

  // Numbers, booleans and strings convert; anything else comes back as it is. Fractions are true from 0.5 upwards.
  value_t to_bool() const;
  value_t to_int() const;
  value_t to_float() const;
  value_t to_double() const;

  friend std::ostream& operator<<(std::ostream& out, const value_t& value);

 private:
  template <class Target>
  value_t convert() const;

  // In the order of `kind_t`.
  std::variant<std::monostate, bool, int32_t, uint32_t, float, std::string, array_t, hash_t, double, long double,
               int64_t, uint64_t>
      payload_;
};

}  // namespace velmo
