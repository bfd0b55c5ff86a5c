#include "battle/phase/commander.h"

#include "battle/phase/wait_task.h"
#include "battle/system/system.h"
#include "battle/territory/territories.h"
#include "vlib/object/pre_shared.h"

namespace velmo::battle::phase {

commander_t::commander_t(std::weak_ptr<commander_t> self, const std::shared_ptr<unit::unit_t>& unit, grid::grid_i cell)
    : unit(unit), cell(cell), self_(std::move(self)) {}

bool commander_t::execute(tasked_phase_t& phase, int32_t argument) {
  const int32_t step = step_++;
  if (step == 0) {
    // Spots that follow the units look again once anybody has acted.
    ++phase.system->territories->generation;
    phase.system->territories->dirty = true;
  }
  if (is_wait()) return true;
  if (CarryOutCommandHook) return CarryOutCommandHook(*this, phase, argument, step);
  if (step > 0) return true;
  phase.push_task(pre_shared::make<wait_task_t>(phase, 0.0), argument);
  return false;
}

}  // namespace velmo::battle::phase
