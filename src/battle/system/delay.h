#pragma once

#include <functional>
#include <memory>

#include "vlib/node/advancer.h"
#include "vlib/object/suicidable.h"

namespace velmo::core {
class core_t;
}

namespace velmo::battle {

namespace phase {

/// Calls a function once so many seconds of the battle's running time have passed, and ends itself.
class delay_t : public advancer::node_t, public suicidable_t {
 public:
  delay_t(double seconds, std::function<void()> function) : remaining_(seconds), function_(std::move(function)) {}

  void advance(const core::step_input_t& step) override;

 private:
  double remaining_;
  std::function<void()> function_;
};

}  // namespace phase

/// Starts a phase delay among the core's nodes; it runs by itself.
void start_phase_delay(core::core_t& core, double seconds, std::function<void()> function);

/// Moves the shared value from `from` to `to` over the seconds of running time, starting at once.
void start_double_fader(core::core_t& core, double seconds, double from, double to, std::shared_ptr<double> target);

}  // namespace velmo::battle
