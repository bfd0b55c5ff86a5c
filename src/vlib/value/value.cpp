/*
 * Converts and prints values by visiting the variant they hold. Conversions share `convert`, which
 * chooses by the stored type: numbers and booleans are cast or truncated, text is parsed first,
 * and the rest comes back as a copy. Printing recurses through arrays and hashes, whose elements
 * go through the same output operator.
 */
#include "vlib/value/value.h"

#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <type_traits>

#include "platform/math/convert.h"

namespace velmo {
namespace {

template <class Target, class Number>
Target convert_number(Number number) {
  if constexpr (std::floating_point<Number> && std::same_as<Target, bool>) {
    // A real of -1.0 is therefore false, while the integer -1 takes the plain cast below and is
    // true.
    return number >= 0.5;
  } else if constexpr (std::floating_point<Number> && std::same_as<Target, int32_t>) {
    return math::truncate(static_cast<double>(number));
  } else {
    return static_cast<Target>(number);
  }
}

template <class Target>
Target convert_text(const std::string& text) {
  if constexpr (std::same_as<Target, int32_t>) {
    // Parsing stops at the first character that is no digit: "2.9" gives 2, "1e3" gives 1, and
    // text without a leading number gives 0.
    return math::saturate(static_cast<double>(std::atoll(text.c_str())));
  } else {
    // A boolean goes by the number in the text, so "0.5" is true but the word "true" reads as 0
    // and gives false.
    return convert_number<Target>(std::atof(text.c_str()));
  }
}

struct printer_t {
  std::ostream& out;

  void operator()(std::monostate) const { out << "unknown"; }
  void operator()(bool flag) const { out << (flag ? "true" : "false"); }
  void operator()(const auto& number_or_text) const { out << number_or_text; }

  void operator()(const value_t::array_t& elements) const {
    out << '[';
    // The exchange yields the empty string once and a comma from then on, so no comma leads or
    // trails.
    for (const char* separator = ""; const value_t& element : elements) out << std::exchange(separator, ",") << element;
    out << ']';
  }

  void operator()(const value_t::hash_t& entries) const {
    out << '{';
    for (const char* separator = ""; const auto& [key, value] : entries) {
      out << std::exchange(separator, ",") << key << ':' << value;
    }
    out << '}';
  }
};

}  // namespace

// `double` has index 8, the value of `holder`, and the types after it are cut down to that. A type
// added to the variant must keep this order.
value_t::kind_t value_t::kind() const { return std::min(static_cast<kind_t>(payload_.index()), kind_t::holder); }

template <class Target>
value_t value_t::convert() const {
  const auto convert_payload = [this]<class Source>(const Source& source) -> value_t {
    if constexpr (std::is_arithmetic_v<Source>) {
      return convert_number<Target>(source);
    } else if constexpr (std::same_as<Source, std::string>) {
      return convert_text<Target>(source);
    } else {
      return *this;
    }
  };
  return std::visit(convert_payload, payload_);
}

value_t value_t::to_bool() const { return convert<bool>(); }

value_t value_t::to_int() const { return convert<int32_t>(); }

value_t value_t::to_float() const { return convert<float>(); }

// A `long double` is kept as it is instead of losing precision, so the result need not hold a
// `double`.
value_t value_t::to_double() const { return is<long double>() ? *this : convert<double>(); }

std::ostream& operator<<(std::ostream& out, const value_t& value) {
  std::visit(printer_t{out}, value.payload_);
  return out;
}

}  // namespace velmo
