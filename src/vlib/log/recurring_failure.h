#pragma once

#include <string>
#include <string_view>

#include "vlib/log/logstream.h"

namespace velmo {

/// A failure that may come back step after step, such as a frame's: it is logged once while it comes back, and again
/// after a step that passed without it.
///
///     try { run_step(); failures.clear(); } catch (...) { failures.log(step_failed, scene_name); }
class recurring_failure_t {
 public:
  /// From a `catch (...)` block: logs as `log_caught_failure` does, unless `who` and what was caught are those of the
  /// failure logged last. A Lua error passes on.
  void log(log_site_t site, std::string_view who);
  /// After a step that passed.
  void clear() { last_.clear(); }

 private:
  std::string last_;  ///< `who`, ": " and the text of the failure logged last.
};

}  // namespace velmo
