/*
 * Compares each failure with only the last one logged, so two that alternate are logged every
 * time.
 */
#include "vlib/log/recurring_failure.h"

#include <utility>

#include <fmt/format.h>

#include "vlib/log/exception.h"

namespace velmo {

void recurring_failure_t::log(log_site_t site, std::string_view who) {
  std::string failure = fmt::format("{}: {}", who, caught_failure_text());
  if (failure == last_) return;
  log_error(site, failure);
  last_ = std::move(failure);
}

}  // namespace velmo
