#pragma once

#include <cstddef>
#include <exception>
#include <stdexcept>
#include <string_view>

#include "vlib/text/basic_string.h"

namespace velmo {

/// Throws a standard exception whose text is formatted as printf does.
template <class... Arguments>
[[noreturn]] void throw_formatted(std::string_view pattern, const Arguments&... arguments) {
  throw std::runtime_error(basic_string_t::format(pattern, arguments...).c_str());
}

/// Throws an error on with "index:" in front, to say which element of a list it is about.
[[noreturn]] void throw_with_code(size_t index, const std::exception& error);

}  // namespace velmo
