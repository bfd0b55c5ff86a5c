/*
 * Counts down battle time while the task is active and finishes it once, whether it joined the
 * advancers on activation or earlier.
 */
#include "battle/phase/wait_task.h"

#include "battle/system/system.h"

namespace velmo::battle::phase {

wait_task_t::wait_task_t(std::weak_ptr<wait_task_t> self, tasked_phase_t& phase, double seconds)
    : task_t(phase), self_(std::move(self)), remaining_(seconds) {}

void wait_task_t::activate(int32_t) { register_now(); }

// Repeated calls do nothing, so activation after an early registration adds no second entry.
void wait_task_t::register_now() {
  if (registered_) return;
  registered_ = true;
  if (const std::shared_ptr<wait_task_t> self = self_.lock()) system->advancers.add(self);
}

void wait_task_t::advance(const core::step_input_t& step) {
  if (done_ || !active()) return;
  remaining_ -= step.advance_dt;
  if (remaining_ > 0) return;
  done_ = true;
  finish(0);
}

}  // namespace velmo::battle::phase
