/*
 * Runs a side's action phase on a stack of tasks whose base is an AI task. Starting the phase
 * pushes that task if a unit of the side is active, and resuming unwinds to it or pushes a new
 * one. Units that have acted are tracked by serial in acted_, whose handles keep them at rest.
 */
#include "battle/ai/automatic_phase.h"

#include "battle/ai/ai_task.h"
#include "battle/system/system.h"
#include "battle/unit/logical.h"
#include "battle/unit/units.h"
#include "vlib/object/pre_shared.h"

namespace velmo::battle::phase::automatic {

automatic_phase_t::automatic_phase_t(std::weak_ptr<automatic_phase_t> self, system_t& system, int32_t side)
    : action_phase_t(self, system, side), self_(std::move(self)) {}

void automatic_phase_t::start() {
  end_side_stays();
  // The rests end before the search below, which reads abilities.active: a unit still at rest
  // would not count.
  refresh(true);
  const auto someone_active = system->units->find_if([&](const std::shared_ptr<unit::unit_t>& unit) {
    return unit->side == side && unit->logical()->abilities.active;
  });
  if (!someone_active) {
    clear_tasks(0);
    return;
  }
  hud_hidden_ = system->hold_hud_hidden();
  push_ai_task(0);
}

void automatic_phase_t::leave() {
  clear_tasks(0);
  end_side_stays();
  refresh(true);
  hud_hidden_.reset();
}

std::shared_ptr<task_t> automatic_phase_t::resume_base_task(int32_t argument) {
  const auto is_ai_task = [](const task_t& task) { return dynamic_cast<const ai_task_t*>(&task) != nullptr; };
  if (std::shared_ptr<task_t> base = unwind_to(is_ai_task, argument)) return base;
  push_ai_task(argument);
  return tasks().back();
}

void automatic_phase_t::mark_acted(unit::unit_t& unit) {
  // One handle per serial: marking a unit twice starts no second rest.
  if (acted_.contains(unit.serial)) return;
  acted_.emplace(unit.serial, unit.start_stay());
}

bool automatic_phase_t::has_acted(const unit::unit_t& unit) const { return acted_.contains(unit.serial); }

void automatic_phase_t::unmark_acted(unit::unit_t& unit) {
  acted_.erase(unit.serial);
  unit.end_stay();
}

void automatic_phase_t::push_ai_task(int32_t argument) { push_task(pre_shared::make<ai_task_t>(*this), argument); }

}  // namespace velmo::battle::phase::automatic
