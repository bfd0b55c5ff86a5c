#include "vlib/log/logstream.h"

#include <cstdlib>
#include <streambuf>
#include <string>

#include "base/log/log.h"

namespace velmo {
namespace {

class logstreambuf final : public std::streambuf {
 protected:
  int_type overflow(int_type character) override {
    const scoped_lock_t lock(logstream::section());
    if (character != 0 && character != traits_type::eof()) line_ += traits_type::to_char_type(character);
    return 0;
  }

  int sync() override try {
    const scoped_lock_t lock(logstream::section());
    if (LogEnabled && !line_.empty()) WriteLogText(line_);
    line_.clear();
    return 0;
  } catch (...) {
    return 0;  // The text stays, and goes out with the next line.
  }

 private:
  std::string line_;
};

}  // namespace

// The stream and its lock are never destroyed, because the destructors of other statics still log.

logstream& logstream::instance() {
  static logstream* const stream = [] {
    std::atexit([] { instance().flush(); });
    return new logstream(new logstreambuf);
  }();
  return *stream;
}

critical_section_t& logstream::section() {
  static auto* const section = new critical_section_t;
  return *section;
}

std::ostream& log_endl(std::ostream& out) { return out << "\r\n" << std::flush; }

}  // namespace velmo
