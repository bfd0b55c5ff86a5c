#include "battle/hud/text_format.h"

#include <fmt/printf.h>

#include <vector>

namespace velmo::battle {
namespace {

constexpr std::string_view flag_characters = "-+ #0";
constexpr std::string_view integer_conversions = "diuxX";
constexpr size_t max_width_digits = 2;

bool is_digit(char c) { return c >= '0' && c <= '9'; }

/// The length of a directive after its '%' up to its conversion, 0 when it is none that takes an argument.
size_t directive_length(std::string_view rest) {
  size_t at = 0;
  while (at < rest.size() && flag_characters.find(rest[at]) != std::string_view::npos) ++at;
  const size_t width_start = at;
  while (at < rest.size() && is_digit(rest[at])) ++at;
  if (at - width_start > max_width_digits || at >= rest.size()) return 0;
  return at + 1;
}

}  // namespace

std::string format_bt_text(std::string_view format, std::initializer_list<text_arg_t> args) {
  const std::vector<text_arg_t> arguments(args);
  size_t next = 0;
  std::string text;
  for (size_t at = 0; at < format.size(); ++at) {
    if (format[at] != '%') {
      text += format[at];
      continue;
    }
    const std::string_view rest = format.substr(at + 1);
    if (rest.starts_with('%')) {
      text += '%';
      ++at;
      continue;
    }
    const size_t length = directive_length(rest);
    const char conversion = length ? rest[length - 1] : '\0';
    const text_arg_t* argument = next < arguments.size() ? &arguments[next] : nullptr;
    const std::string directive = "%" + std::string(rest.substr(0, length));
    if (conversion == 's' && argument && std::holds_alternative<std::string_view>(*argument)) {
      text += fmt::sprintf(directive, std::get<std::string_view>(*argument));
    } else if (length && integer_conversions.find(conversion) != std::string_view::npos && argument &&
               std::holds_alternative<int32_t>(*argument)) {
      text += fmt::sprintf(directive, std::get<int32_t>(*argument));
    } else {
      text += '%';
      continue;
    }
    ++next;
    at += length;
  }
  return text;
}

}  // namespace velmo::battle
