#pragma once

#include <cstddef>
#include <exception>
#include <stdexcept>
#include <string>
#include <string_view>

#include "vlib/log/logstream.h"
#include "vlib/text/basic_string.h"

namespace velmo {

/// Throws a standard exception whose text is formatted as printf does.
template <class... Arguments>
[[noreturn]] void throw_formatted(std::string_view pattern, const Arguments&... arguments) {
  throw std::runtime_error(basic_string_t::format(pattern, arguments...).c_str());
}

/// Throws an error on with "index:" in front, to say which element of a list it is about.
[[noreturn]] void throw_with_code(size_t index, const std::exception& error);

/// From a `catch (...)` block: throws what was caught on as a standard error with `context` and ": " in front of its
/// text, so that whoever logs it can say where it happened. A Lua error passes as it is, on its way to the script host.
[[noreturn]] void rethrow_with_context(std::string_view context);

/// From a `catch (...)` block: the text of what was caught, or "unknown exception.". A Lua error passes on.
std::string caught_failure_text();

/// From a `catch (...)` block where a failure ends: logs `who`, ": " and what was caught. A Lua error passes on.
void log_caught_failure(log_site_t site, std::string_view who);

}  // namespace velmo
