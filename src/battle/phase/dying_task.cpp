/*
 * Removes the fallen units when the task is activated, then polls on later steps until the
 * battle's unit list holds none of them. Activation adds the task to the advancers for that
 * polling. Both halves work from `fallen_`, whose weak references let a destroyed unit count as
 * gone.
 */
#include "battle/phase/dying_task.h"

#include <algorithm>

#include "battle/system/system.h"
#include "battle/unit/unit.h"
#include "battle/unit/units.h"

namespace velmo::battle::phase {

dying_task_t::dying_task_t(std::weak_ptr<dying_task_t> self, tasked_phase_t& phase, std::vector<unit_result_t> fallen,
                           std::shared_ptr<unit::unit_t> defeater)
    : task_t(phase), self_(std::move(self)), fallen_(std::move(fallen)), defeater_(defeater) {}

void dying_task_t::activate(int32_t) {
  if (taken_out_) return;
  taken_out_ = true;
  if (const std::shared_ptr<dying_task_t> self = self_.lock()) system->advancers.add(self);
  take_out();
}

void dying_task_t::take_out() {
  // Held here, so that the defeat events still find every fallen unit.
  std::vector<std::shared_ptr<unit::unit_t>> held;
  std::vector<std::weak_ptr<unit::unit_t>> fallen;
  for (const unit_result_t& result : fallen_) {
    const std::shared_ptr<unit::unit_t> unit = result.unit.lock();
    // A unit listed twice is taken out once, with its first record.
    if (!unit || std::ranges::find(held, unit) != held.end()) continue;
    held.push_back(unit);
    fallen.push_back(unit);
    unit->kill_onself(result, fade_seconds);
  }
  if (!fallen.empty()) system->fire_defeat_events(fallen, defeater_.lock());
}

void dying_task_t::advance(const core::step_input_t&) {
  if (finished_ || !active()) return;
  // Looks at the unit list instead of counting `fade_seconds`; with no fallen units this is false
  // and the task finishes at once.
  const bool someone_left_to_go = std::ranges::any_of(fallen_, [&](const unit_result_t& result) {
    const std::shared_ptr<unit::unit_t> unit = result.unit.lock();
    return unit && system->units->find_if([&](const auto& other) { return other == unit; });
  });
  if (someone_left_to_go) return;
  finished_ = true;
  finish(0);
}

}  // namespace velmo::battle::phase
