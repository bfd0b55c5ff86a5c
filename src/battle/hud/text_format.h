#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

/// Texts of the battle text document that take values, such as "Lv%d" or "%s%3d". The text comes from a data file, so
/// it is never handed to printf as it stands: each directive must match the kind of the value that it takes.
///
///     const std::string level = battle::format_bt_text(get_bt_text_entry(0x31), {logical.level});
namespace velmo::battle {

/// One value for a directive: an integer for d, i, u, o, x, X and c; a number for f, F, e, E, g and G; a text for s.
class text_arg_t {
 public:
  text_arg_t(int32_t value) : value_(int64_t{value}) {}
  text_arg_t(uint32_t value) : value_(int64_t{value}) {}
  text_arg_t(int64_t value) : value_(value) {}
  text_arg_t(double value) : value_(value) {}
  text_arg_t(std::string_view value) : value_(value) {}
  text_arg_t(const char* value) : value_(std::string_view(value)) {}
  text_arg_t(const std::string& value) : value_(std::string_view(value)) {}

  const std::variant<int64_t, double, std::string_view>& value() const { return value_; }

 private:
  std::variant<int64_t, double, std::string_view> value_;
};

/// Room for the text that the document's longest formatted entries make.
inline constexpr size_t formatted_text_limit = 1023;

/// Fills the directives of `format` with the values in order. A directive has at most the flags "-+ #0", a width and
/// a precision of up to two digits each and a length of h, l or ll; "%%" is a percent sign. A directive that is not of
/// that form, that does not fit the kind of its value, or that has no value left, is written out as it stands and
/// takes no value. The text is cut after whole characters at `limit` bytes.
std::string format_bt_text(std::string_view format, std::initializer_list<text_arg_t> args,
                           size_t limit = formatted_text_limit);

}  // namespace velmo::battle
