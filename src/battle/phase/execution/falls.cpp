#include "battle/phase/execution/falls.h"

#include "battle/phase/execution/action.h"
#include "battle/phase/execution/action_staging.h"
#include "battle/stage/event_lists.h"
#include "battle/unit/logical.h"
#include "battle/unit/unit.h"

namespace velmo::battle::phase {
namespace {

unit_result_t result_for(const action_t& action, const unit::unit_t& unit) {
  for (const unit_result_t& result : unit_results(action)) {
    if (result.unit.lock().get() == &unit || result.cover.lock().get() == &unit) return result;
  }
  return {.unit = unit.shared_from_this(), .second = unit.shared_from_this()};
}

}  // namespace

std::vector<std::shared_ptr<unit::unit_t>> send_off_fallen(const action_t& action) {
  std::vector<std::shared_ptr<unit::unit_t>> fallen;
  for (const activeinf::work_ptr& work : participants(action)) {
    const std::shared_ptr<unit::unit_t> unit = work->live_unit();
    if (!unit || unit->out != unit::out_state::in_battle || unit->logical()->alive) continue;
    if (unit != action.actor_unit) unit->set_last_hit(action.actor_unit, true);
    unit->set_out_state(unit::out_state::fallen);
    unit->invalidate_logical();  // Its snapshot shows it fallen.
    unit->end_stay();
    unit->kill_onself(result_for(action, *unit), fall_seconds);
    fallen.push_back(unit);
  }
  return fallen;
}

void fire_fall_events(const action_t& action, const std::vector<std::shared_ptr<unit::unit_t>>& fallen) {
  system_t& system = *action.actor_unit->system;
  std::vector<std::weak_ptr<unit::unit_t>> weakened;
  for (const activeinf::work_ptr& work : participants(action)) {
    const std::shared_ptr<unit::unit_t> unit = work->live_unit();
    if (unit && work->hp < work->start_hp && unit->logical()->alive) weakened.push_back(unit);
  }
  if (!weakened.empty()) system.fire_unit_events(weakened, event_lists(system).vitality);
  if (fallen.empty()) return;
  const std::vector<std::weak_ptr<unit::unit_t>> gone(fallen.begin(), fallen.end());
  system.fire_defeat_events(gone, action.actor_unit);
}

}  // namespace velmo::battle::phase
