#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

namespace velmo::battle {

using text_arg_t = std::variant<int32_t, std::string_view>;

/// Fills a format of the battle texts: "%s" takes a text, "%d", "%i", "%u", "%x" and "%X" (with flags and a width
/// of at most two digits) take a number, "%%" is a percent sign. The arguments are used in order; a directive whose
/// argument is missing or of the other kind, and any other directive, stays as it is written.
std::string format_bt_text(std::string_view format, std::initializer_list<text_arg_t> args);

}  // namespace velmo::battle
