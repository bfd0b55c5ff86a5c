#include "battle/phase/execution/falls.h"

#include "battle/phase/execution/action.h"
#include "battle/phase/execution/action_staging.h"
#include "battle/unit/logical.h"
#include "battle/unit/unit.h"

namespace velmo::battle::phase {
namespace {

/// The fallen unit's record: how the action showed it, with the unit itself in front, also when it covered another.
unit_result_t result_for(const action_t& action, const std::shared_ptr<unit::unit_t>& unit) {
  unit_result_t found;
  for (const unit_result_t& result : unit_results(action)) {
    if (result.unit.lock() == unit || result.cover.lock() == unit) found = result;
  }
  found.unit = found.second = unit;
  return found;
}

}  // namespace

std::vector<unit_result_t> mark_fallen(const action_t& action) {
  std::vector<unit_result_t> fallen;
  for (const activeinf::work_ptr& work : participants(action)) {
    const std::shared_ptr<unit::unit_t> unit = work->live_unit();
    if (!unit || unit->out != unit::out_state::in_battle || unit->logical()->alive) continue;
    if (unit != action.actor_unit) unit->set_last_hit(action.actor_unit, true);
    unit->set_out_state(unit::out_state::fallen);
    unit->invalidate_logical();  // Its snapshot shows it fallen, and so does its leaving.
    unit->end_stay();
    fallen.push_back(result_for(action, unit));
  }
  return fallen;
}

std::vector<std::weak_ptr<unit::unit_t>> weakened(const action_t& action) {
  std::vector<std::weak_ptr<unit::unit_t>> found;
  for (const activeinf::work_ptr& work : participants(action)) {
    const std::shared_ptr<unit::unit_t> unit = work->live_unit();
    if (unit && work->hp < work->start_hp) found.push_back(unit);
  }
  return found;
}

}  // namespace velmo::battle::phase
