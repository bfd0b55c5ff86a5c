/*
 * Drives a commander to its end through repeated activations, passing on the argument of each one.
 */
#include "battle/command/command_runner.h"

#include "battle/command/manual_phase.h"
#include "battle/unit/unit.h"

namespace velmo::battle::phase::manual {

command_runner_t::command_runner_t(std::weak_ptr<command_runner_t> self, manual_phase_t& phase,
                                   std::shared_ptr<commander_t> commander)
    : task_t(phase), self_(std::move(self)), phase_(&phase), commander_(std::move(commander)) {}

void command_runner_t::activate(int32_t argument) {
  const std::shared_ptr<command_runner_t> keep = self_.lock();  // Resuming the top level lets go of the task.
  // False means that the command is not over: the task stays and waits for its next activation.
  if (!commander_->execute(*phase_, argument)) return;
  // Marked before the base task resumes, so that it finds the unit already rested.
  if (const std::shared_ptr<unit::unit_t> unit = commander_->acting_unit()) phase_->mark_acted(*unit);
  phase_->resume_base_task(0);
}

}  // namespace velmo::battle::phase::manual
