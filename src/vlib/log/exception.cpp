/*
 * Gives caught exceptions a text or a context. Apart from throw_with_code, the functions rethrow
 * the current exception to learn its type, so they must run while one is being handled: a bare
 * throw without one terminates the program.
 */
#include "vlib/log/exception.h"

#include <string>

#include <fmt/format.h>

#include "platform/text/sjis.h"

namespace velmo {

void throw_with_code(size_t index, const std::exception& error) {
  constexpr size_t max_length = 4095;
  throw std::runtime_error(std::string(sjis::truncate(fmt::sprintf("%u:%s", index, error.what()), max_length)));
}

void rethrow_with_context(std::string_view context) {
  try {
    throw;
  } catch (void*) {  // Lua throws a pointer to a type of its own.
    // Without this handler, catch (...) would replace Lua's error with a standard one.
    throw;
  } catch (const std::exception& error) {
    throw std::runtime_error(fmt::format("{}: {}", context, error.what()));
  } catch (...) {
    throw std::runtime_error(fmt::format("{}: unknown exception.", context));
  }
}

std::string caught_failure_text() {
  try {
    throw;
  } catch (void*) {
    throw;
  } catch (const std::exception& error) {
    return error.what();
  } catch (...) {
    return "unknown exception.";
  }
}

void log_caught_failure(log_site_t site, std::string_view who) { log_error(site, who, ": ", caught_failure_text()); }

}  // namespace velmo
