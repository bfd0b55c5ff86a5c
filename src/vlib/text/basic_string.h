#pragma once

#include <fmt/printf.h>

#include <atomic>
#include <compare>
#include <concepts>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

namespace velmo {

/// Immutable code page 932 text whose copies share one body, on any thread. It is made from any other kind of string
/// and passes for a `std::string_view`. The empty string has no body, and stands for "none".
class basic_string_t {
 public:
  basic_string_t() = default;
  basic_string_t(const char* text) : basic_string_t(std::string(text ? text : "")) {}
  basic_string_t(std::string_view text) : basic_string_t(std::string(text)) {}
  basic_string_t(std::string text);

  /// Formats as printf does. A format that does not fit its arguments gives the empty string.
  template <class... Arguments>
  static basic_string_t format(std::string_view pattern, const Arguments&... arguments) {
    return vformat(pattern, fmt::make_printf_args(arguments...));
  }
  static basic_string_t vformat(std::string_view pattern, fmt::printf_args arguments);

  bool empty() const { return !body_; }
  size_t size() const { return view().size(); }
  const char* c_str() const { return body_ ? body_->text.c_str() : ""; }
  std::string_view view() const { return body_ ? body_->text : std::string_view(""); }
  operator std::string_view() const { return view(); }

  // Two-byte letters change their case too: Latin, Greek, Cyrillic and Roman numerals.
  basic_string_t to_lower() const;
  basic_string_t to_upper() const;

  basic_string_t operator+(std::string_view tail) const;

  /// Computed once for all copies. It samples about ten bytes of a long text.
  uint32_t hash() const;
  static uint32_t hash(std::string_view text);

  bool operator==(const basic_string_t& other) const { return view() == other.view(); }
  bool operator==(const std::convertible_to<std::string_view> auto& other) const { return view() == other; }

  /// Orders by character code, so every two-byte character comes after every one-byte one.
  std::strong_ordering operator<=>(const basic_string_t& other) const;

 private:
  struct body_t {
    explicit body_t(std::string text) : text(std::move(text)) {}

    const std::string text;
    mutable std::atomic<uint32_t> hash = 0;  ///< 0 until it is computed.
  };

  std::shared_ptr<const body_t> body_;
};

std::ostream& operator<<(std::ostream& out, const basic_string_t& text);

}  // namespace velmo

/// With `std::equal_to<>`, a hash map finds its keys by a `std::string_view` too.
template <>
struct std::hash<velmo::basic_string_t> {
  using is_transparent = void;
  size_t operator()(const velmo::basic_string_t& text) const { return text.hash(); }
  size_t operator()(std::string_view text) const { return velmo::basic_string_t::hash(text); }
};
