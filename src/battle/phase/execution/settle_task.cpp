/*
 * Runs a piece of work once and holds its place on the stack until the results have played out.
 * The work receives the task itself and registers on it what to wait for; the step function then
 * polls those lists. Weak pointers keep the task from prolonging the life of what it watches, and
 * whatever is gone counts as ended.
 */
#include "battle/phase/execution/settle_task.h"

#include <algorithm>
#include <cmath>

#include "battle/staging/motion/container.h"
#include "battle/system/system.h"
#include "battle/unit/puppet.h"
#include "battle/unit/unit.h"

namespace velmo::battle::phase {

settle_task_t::settle_task_t(std::weak_ptr<settle_task_t> self, tasked_phase_t& phase, const char* name, work_t work)
    : task_t(phase), self_(std::move(self)), name_(name), work_(std::move(work)) {}

void settle_task_t::activate(int32_t) {
  if (started_) return;
  started_ = true;
  const std::shared_ptr<settle_task_t> self = self_.lock();
  if (self) system->advancers.add(self);
  // The function is moved out of the member before it runs, so what it captured is released right
  // after the call.
  if (work_) std::exchange(work_, {})(*this);
}

void settle_task_t::advance(const core::step_input_t& step) {
  if (done_ || !active() || !step.running || !settled()) return;
  // Time counts only in steps where all else has settled. With steps of 0.5 a figure out of place
  // holds the task for four steps, and the fifth finishes it.
  if (!figures_in_place() && waited_for_figures_ < figure_patience) {
    waited_for_figures_ += step.advance_dt;
    return;
  }
  done_ = true;
  finish(0);
}

bool settle_task_t::settled() const {
  if (!system->scripts.empty()) return false;
  const bool nodes_ended = std::ranges::all_of(nodes_, [](const std::weak_ptr<void>& node) { return node.expired(); });
  return nodes_ended && std::ranges::all_of(units_, [](const std::weak_ptr<unit::unit_t>& watched) {
           const std::shared_ptr<unit::unit_t> unit = watched.lock();
           return !unit || !unit->motions() || unit->motions()->finished();
         });
}

bool settle_task_t::figures_in_place() const {
  constexpr float close_enough = 0.02f;  // In cells.
  return std::ranges::all_of(in_place_, [](const std::weak_ptr<unit::unit_t>& watched) {
    const std::shared_ptr<unit::unit_t> unit = watched.lock();
    if (!unit || !unit->puppet) return true;
    const math::Vector3 figure = unit->puppet->grid_position();  // NaN without a model, which counts as in place.
    const grid::grid_i cell = unit->get_cell();
    // Comparisons with NaN are false, so the negated form yields true for it; writing it as two <=
    // tests would turn that round.
    return !(std::abs(figure.x - static_cast<float>(cell.x)) > close_enough ||
             std::abs(figure.y - static_cast<float>(cell.y)) > close_enough);
  });
}

}  // namespace velmo::battle::phase
