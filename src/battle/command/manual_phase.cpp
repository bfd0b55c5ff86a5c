#include "battle/command/manual_phase.h"

#include "battle/system/system.h"

namespace velmo::battle::phase::manual {

manual_phase_t::manual_phase_t(std::weak_ptr<manual_phase_t> self, system_t& system)
    : action_phase_t(self, system, 1), self_(std::move(self)) {}

// The phase's tasks are not there yet: it ends as soon as it starts.
void manual_phase_t::start() { clear_tasks(0); }

void manual_phase_t::leave() { clear_tasks(0); }

std::shared_ptr<task_t> manual_phase_t::resume_base_task(int32_t argument) {
  clear_tasks(argument);
  return nullptr;
}

bool manual_phase_t::select_unit(int32_t) { return false; }

}  // namespace velmo::battle::phase::manual
