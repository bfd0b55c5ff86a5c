#include "battle/staging/motion/simple_nodes.h"

#include <utility>

namespace velmo::battle::motion {

void wait_time_t::advance(const core::step_input_t& step) {
  if (!step.running) return;
  remaining_ -= step.advance_dt;
  if (remaining_ <= 0) suicide();
}

void wait_alive_t::advance(const core::step_input_t& step) {
  if (step.running && watched_.expired()) suicide();
}

void callback_t::run(const pointer_t&) {
  // Moved out first: whatever it captured goes as soon as it has run, and it never runs twice.
  if (std::function<void()> function = std::exchange(function_, nullptr)) function();
}

void time_holder_t::advance(const core::step_input_t& step) {
  if (!step.running) return;
  remaining_ -= step.advance_dt;
  if (remaining_ > 0) return;
  held_.reset();
  suicide();
}

}  // namespace velmo::battle::motion
