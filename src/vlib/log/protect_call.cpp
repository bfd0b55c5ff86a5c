#include "vlib/log/protect_call.h"

#include <exception>
#include <string_view>

#include "vlib/log/logstream.h"

namespace velmo {

void log_caught_exception(protect_form_t form) {
  constexpr std::string_view source = "vlib/vdlProtectCall";
  const int line = static_cast<int>(form);
  try {
    throw;
  } catch (const std::exception& error) {
    log_error({source, line}, error.what());
  } catch (void*) {  // Lua throws a pointer to a type of its own.
    throw;
  } catch (...) {
    log_error({source, line + 1}, "unknown exception.");
  }
}

}  // namespace velmo
