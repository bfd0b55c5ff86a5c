#include "battle/phase/turn_task.h"

#include <utility>

#include "battle/system/system.h"

namespace velmo::battle::phase {

turn_task_t::turn_task_t(std::weak_ptr<turn_task_t> self, tasked_phase_t& phase, const char* name, work_t work)
    : task_t(phase), self_(std::move(self)), name_(name), work_(std::move(work)) {}

void turn_task_t::activate(int32_t) {
  if (std::exchange(registered_, true)) return;
  if (const std::shared_ptr<turn_task_t> self = self_.lock()) system->advancers.add(self);
}

void turn_task_t::advance(const core::step_input_t& step) {
  if (finished_ || !active()) return;
  // The tasks of a phase are pushed at once, each becoming active for a moment: the work waits for the task's turn.
  if (!std::exchange(started_, true)) {
    remaining_ = work_(*this);
    if (!active()) return;  // It pushed tasks of its own.
  } else {
    remaining_ -= step.advance_dt;
  }
  // A script that the work queued runs over the battle, which then has no focus.
  if (remaining_ > 0 || !step.focused || !system->scripts.empty()) return;
  finished_ = true;
  finish(0);
}

void turn_task_t::dropped() {
  if (std::exchange(finished_, true)) return;
  finish(0);
}

}  // namespace velmo::battle::phase
