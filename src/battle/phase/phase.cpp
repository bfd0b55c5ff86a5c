/*
 * Drives the change of battle phases and the task stack inside a phase. set_phase swaps the
 * current phase; a tasked phase then works through its stack, where pushing, finishing or
 * unwinding hands activity to the new top. An emptied stack only raises check_, and a later
 * advance calls next. A task's active flag is changed before its callback runs, so a nested call
 * does not repeat it.
 */
#include "battle/phase/phase.h"

#include <algorithm>
#include <utility>

#include "battle/grid/grid.h"
#include "battle/system/system.h"
#include "battle/unit/units.h"

namespace velmo::battle::phase {

tasked_phase_t::tasked_phase_t(std::weak_ptr<tasked_phase_t> self, system_t& system, int32_t order)
    : system(&system), order(order), self_(std::move(self)) {
  advancer::node_t::set_order(order);
  if (const std::shared_ptr<tasked_phase_t> phase = self_.lock()) system.advancers.add(phase);
}

void tasked_phase_t::advance(const core::step_input_t&) {
  // The flag starts raised, so a phase that pushes no task moves on at its first advance. Lowering
  // it here means that next runs at most once for each raising.
  if (!std::exchange(check_, false)) return;
  if (tasks_.empty()) next();
}

void tasked_phase_t::push_task(const std::shared_ptr<task_t>& task, int32_t argument) {
  if (!task) return;
  if (!tasks_.empty() && tasks_.back()->active_) {
    tasks_.back()->active_ = false;
    tasks_.back()->deactivate(argument);
  }
  tasks_.push_back(task);
  if (!task->active_) {
    task->active_ = true;
    task->activate(argument);
  }
}

void tasked_phase_t::on_task_finished(task_t* task, int32_t code) {
  if (!task) return;
  if (tasks_.empty()) {
    check_ = true;
    return;
  }
  // Searched from the top, so of two entries for one task the upper goes; a task not in the stack
  // is ignored.
  const auto found =
      std::find_if(tasks_.rbegin(), tasks_.rend(), [&](const auto& entry) { return entry.get() == task; });
  if (found == tasks_.rend()) return;
  // Kept alive until the task has heard of its end.
  const std::shared_ptr<task_t> removed = *found;
  tasks_.erase(std::next(found).base());
  if (removed->active_) {
    removed->active_ = false;
    removed->deactivate(code);
  }
  // Read afresh, as deactivate may have changed the stack. If a buried task was removed, the top
  // is still active and hears nothing.
  if (tasks_.empty()) {
    check_ = true;
  } else if (const std::shared_ptr<task_t> top = tasks_.back(); !top->active_) {
    top->active_ = true;
    top->activate(code);
  }
}

void tasked_phase_t::clear_tasks(int32_t argument) {
  unwind_to([](const task_t&) { return false; }, argument);
}

std::shared_ptr<task_t> tasked_phase_t::unwind_to(const std::function<bool(const task_t&)>& is_base, int32_t argument) {
  while (!tasks_.empty() && !is_base(*tasks_.back())) {
    // Kept alive until the task has heard of its end.
    const std::shared_ptr<task_t> task = std::move(tasks_.back());
    tasks_.pop_back();
    if (task->active_) {
      task->active_ = false;
      task->deactivate(argument);
    }
  }
  if (tasks_.empty()) {
    check_ = true;
    return nullptr;
  }
  const std::shared_ptr<task_t> base = tasks_.back();
  if (!base->active_) {
    base->active_ = true;
    base->activate(argument);
  }
  return base;
}

void tasked_phase_t::refresh(bool refresh_cockpits) {
  // Snapshots go first, so that tasks hearing of the refresh no longer read the old ones.
  system->units->invalidate_logicals(refresh_cockpits);
  // A copy, since a task may change the stack when it hears of the refresh.
  for (const std::shared_ptr<task_t>& task : std::vector(tasks_)) task->on_refresh();
}

task_t::task_t(tasked_phase_t& phase) : phase(&phase), system(phase.system) {}

void task_t::finish(int32_t code) { phase->on_task_finished(this, code); }

// An override has to call this one, or the held objects stay until the task is destroyed.
void task_t::deactivate(int32_t) {
  for (std::shared_ptr<void>& object : held_) system->deferred.push_back(std::move(object));
  held_.clear();
}

void set_phase(system_t& system, std::shared_ptr<phase_t> phase) {
  // The outgoing phase lives until it has left, even if leaving replaces it again.
  const std::shared_ptr<phase_t> outgoing = system.current_phase;
  if (outgoing) outgoing->leave();
  system.current_phase = phase;
  if (phase) {
    // A tasked phase may have listed itself in its constructor; taking it out first keeps it from
    // being listed twice.
    system.advancers.remove(phase.get());
    system.advancers.add(phase);
    // The battle lasts while a phase does.
    system.life.push_back(phase);
    // Last, so that start finds the phase current and listed.
    phase->start();
  }
}

int is_outside_grid(grid::grid_i cell) { return grid::is_inside(cell) ? 0 : 1; }

}  // namespace velmo::battle::phase
