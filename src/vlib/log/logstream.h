#pragma once

#include <ostream>
#include <string_view>

#include "vlib/thread/critical_section.h"

namespace velmo {

/// The log as an output stream. What is written reaches the file at the next flush, which `log_endl` does.
class logstream : public std::ostream {
 public:
  static logstream& instance();

  /// Whoever holds this has the stream to itself. It is taken before the lock of the log file.
  static critical_section_t& section();

 private:
  using std::ostream::ostream;
};

std::ostream& log_endl(std::ostream& out);

/// Where a line says it comes from. Support tells messages apart by these, so they are constants and never `__LINE__`.
struct log_site_t {
  std::string_view source;
  int line;
};

template <class... Pieces>
void log_line(log_site_t site, std::string_view severity, const Pieces&... pieces) {
  const scoped_lock_t lock(logstream::section());
  ((logstream::instance() << site.source << '(' << site.line << severity) << ... << pieces) << log_endl;
}

/// `log_error({"battle\\btInfo", 12}, "no unit ", id)` logs `battle\btInfo(12): error: no unit 7`.
template <class... Pieces>
void log_error(log_site_t site, const Pieces&... pieces) {
  log_line(site, "): error: ", pieces...);
}

template <class... Pieces>
void log_warning(log_site_t site, const Pieces&... pieces) {
  log_line(site, "): warning: ", pieces...);
}

}  // namespace velmo
