#pragma once

#include <type_traits>

/// The border between scripts and code that throws. A protected call logs whatever its body throws and answers a
/// default instead. Only a Lua error passes through, on its way to the script host.
namespace velmo {

/// The forms tell themselves apart in the log by these line numbers; the next one marks an exception without a text.
enum class protect_form_t { plain = 43, boolean = 56, with_default = 70 };

/// For a `catch (...)` block: logs what was caught, or throws it on if it is a Lua error.
void log_caught_exception(protect_form_t form);

/// The body's result, or else zero, false or empty.
template <class Body>
std::invoke_result_t<Body&> protect_call(Body&& body) try {
  return body();
} catch (...) {
  log_caught_exception(protect_form_t::plain);
  return std::invoke_result_t<Body&>();
}

template <class Body>
bool protect_call_bool(Body&& body, bool fallback = false) try {
  return body();
} catch (...) {
  log_caught_exception(protect_form_t::boolean);
  return fallback;
}

template <class Body>
std::invoke_result_t<Body&> protect_call_or(Body&& body, std::invoke_result_t<Body&> fallback) try {
  return body();
} catch (...) {
  log_caught_exception(protect_form_t::with_default);
  return fallback;
}

}  // namespace velmo
