/*
 * Carries one unit's command through a chain of stages, pausing whenever a stage has pushed a
 * task. `execute` loops over `run_stage`, which moves `stage_` on before it runs the step, so the
 * next call resumes behind the finished work. The act stage settles the rules at once and keeps
 * them in `action_`; its task then shows the outcome, while the falls and counters stages read the
 * same record. `make_commander` prepares the old cell, the command and the area that these stages
 * rely on.
 */
#include "battle/phase/commander.h"

#include "battle/phase/dying_task.h"
#include "battle/phase/execution/action.h"
#include "battle/phase/execution/action_staging.h"
#include "battle/phase/execution/counter.h"
#include "battle/phase/execution/falls.h"
#include "battle/phase/execution/item_use.h"
#include "battle/phase/execution/settle_task.h"
#include "battle/phase/execution/territory_events.h"
#include "battle/phase/firing.h"
#include "battle/stage/event_lists.h"
#include "battle/system/system.h"
#include "battle/territory/territories.h"
#include "battle/unit/logical.h"
#include "battle/unit/unit.h"
#include "battle/unit/units.h"
#include "vlib/object/pre_shared.h"

namespace velmo::battle::phase {

/// What the territories under a unit do after its move: whether any concerns it, and the task that lets them act.
struct territory_step_t {
  const char* name;
  // Asked when the stage is reached; on false no task is pushed and the next stage follows at
  // once.
  bool (*concerns)(system_t& system, unit::unit_t& unit);
  void (*run)(system_t& system, unit::unit_t& unit);
};

namespace {

constexpr int32_t battle_decided = -1;  ///< The status from which on the battle is decided.

// Null counts as not standing, so callers may pass the result of `acting_unit` without a check of
// their own.
bool stands(const std::shared_ptr<unit::unit_t>& unit) {
  return unit && unit->out == unit::out_state::in_battle && unit->logical()->alive;
}

constexpr territory_step_t treading{"tread", treads_on_something, tread};
constexpr territory_step_t flowering{"flower", stands_on_flower, visit_flower};
constexpr territory_step_t entering{"enter", enters_spot, enter_spots};

void push_settle(tasked_phase_t& phase, int32_t argument, const char* name, settle_task_t::work_t work) {
  phase.push_task(pre_shared::make<settle_task_t>(phase, name, std::move(work)), argument);
}

/// The units that take part, which a darkening of the map leaves lit while the action plays.
std::vector<std::shared_ptr<unit::unit_t>> participant_units(const action_t& action) {
  std::vector<std::shared_ptr<unit::unit_t>> units;
  for (const activeinf::work_ptr& work : participants(action)) {
    if (auto unit = work->live_unit()) units.push_back(std::move(unit));
  }
  return units;
}

/// Stages the action, and waits for it and for every participant's figure to stand on its cell again.
void stage_and_watch(settle_task_t& task, const action_t& action) {
  task.hold(task.system->territories->hide_cockpit());
  task.hold(task.system->units->push_group(participant_units(action)));
  task.watch(stage_action(action));
  for (const activeinf::work_ptr& work : participants(action)) {
    if (const auto unit = work->live_unit()) task.watch_in_place(unit);
  }
}

}  // namespace

commander_t::commander_t(std::weak_ptr<commander_t> self, const std::shared_ptr<unit::unit_t>& unit, grid::grid_i cell)
    : unit(unit), cell(cell), self_(std::move(self)) {}

commander_t::~commander_t() = default;

bool commander_t::execute(tasked_phase_t& phase, int32_t argument) {
  // A wait on an unchanged cell passes from start to act in a single call and returns true without
  // any task.
  while (stage_ != stage_t::done) {
    if (run_stage(phase, argument)) return false;
  }
  return true;
}

bool commander_t::run_stage(tasked_phase_t& phase, int32_t argument) {
  switch (stage_) {
    case stage_t::start: stage_ = stage_t::tread; return begin(*phase.system);
    case stage_t::tread: stage_ = stage_t::flower; return after_move(phase, argument, treading);
    case stage_t::flower: stage_ = stage_t::enter; return after_move(phase, argument, flowering);
    case stage_t::enter: stage_ = stage_t::act; return after_move(phase, argument, entering);
    case stage_t::act: stage_ = stage_t::falls; return act(phase, argument);
    case stage_t::falls: stage_ = stage_t::counters; return settle_falls(phase, argument);
    // Stays on this stage, so that repeated calls push one counter task at a time until `answer`
    // sets done.
    case stage_t::counters: return answer(phase, argument);
    case stage_t::done: break;
  }
  return false;
}

bool commander_t::begin(system_t& system) {
  ++system.action_count;  // An answer to an attack counts as a command of its own.
  // Spots that follow the units look again once anybody has acted.
  ++system.territories->generation;
  system.territories->dirty = true;
  if (const auto acting = acting_unit()) acting->command_target = target;
  return false;
}

bool commander_t::after_move(tasked_phase_t& phase, int32_t argument, const territory_step_t& step) {
  const std::shared_ptr<unit::unit_t> acting = acting_unit();
  // Checked anew at each of the three steps, so a unit felled or put back on its old cell by one
  // step skips the rest. A counter commander skips them all.
  if (counter || !stands(acting) || acting->get_cell() == cell) return false;
  if (!step.concerns(*phase.system, *acting)) return false;
  const std::weak_ptr<unit::unit_t> mover = acting;
  push_settle(phase, argument, step.name, [mover, run = step.run](settle_task_t& task) {
    if (const auto unit = mover.lock()) run(*task.system, *unit);
  });
  return true;
}

bool commander_t::act(tasked_phase_t& phase, int32_t argument) {
  const std::shared_ptr<unit::unit_t> acting = acting_unit();
  const command_t* use = command();
  if (!use || !use->skill || !stands(acting)) {
    // Replaces the falls stage that `run_stage` has just set: without an action there is nothing
    // to settle or answer.
    stage_ = stage_t::done;
    return false;
  }
  // Paid before `prepare_action` makes the actor's work: `run_action` writes the work's MP over
  // the unit's, so a payment made in between would be lost.
  pay_cost(*acting, *use);
  if (item_id != 0 && is_skill_item(item_id) && acting->items.remove_item(item_id)) acting->invalidate_logical(true);
  if (!area)
    area = std::make_shared<command_t::area_t>(firing_record_t(build_unit_cell_map(*acting), *acting, *use->skill));
  action_ = std::make_shared<action_t>(prepare_action(*acting, *use, *area, target));
  run_action(*action_);
  result = result_of(*action_);
  // The task shares ownership of the action, so the record lasts through the staging even if the
  // commander goes first.
  push_settle(phase, argument, "action", [action = action_](settle_task_t& task) { stage_and_watch(task, *action); });
  return true;
}

bool commander_t::settle_falls(tasked_phase_t& phase, int32_t argument) {
  if (!action_) return false;
  system_t& system = *phase.system;
  const std::vector<std::weak_ptr<unit::unit_t>> hurt = weakened(*action_);
  std::vector<unit_result_t> fallen = mark_fallen(*action_);
  const bool heard = !hurt.empty() && !event_lists(system).vitality.entries.empty();
  if (fallen.empty() && !heard) return false;
  // The vitality events fire as their task is pushed; the dying task then goes over it, and it waits for what they
  // queued once the fallen have left.
  if (heard) {
    push_settle(phase, argument, "vitality", [hurt](settle_task_t& task) {
      task.system->fire_unit_events(hurt, event_lists(*task.system).vitality);
    });
  }
  if (!fallen.empty())
    phase.push_task(pre_shared::make<dying_task_t>(phase, std::move(fallen), action_->actor_unit), argument);
  return true;
}

bool commander_t::answer(tasked_phase_t& phase, int32_t argument) {
  // Asked again before each answer, so a battle decided by one answer ends the chain. Statuses of
  // -1 and above stop it, 0 and 2 included; -2 does not.
  if (!action_ || counter || phase.system->result() >= battle_decided) {
    stage_ = stage_t::done;
    return false;
  }
  // The list is drawn up once and kept between calls. With two answers, the first call pushes
  // index 0, the second index 1, and the third finds 2 >= 2 and ends the command.
  if (!answers_listed_) {
    answers_listed_ = true;
    counters_ = counter_commanders(*action_);
  }
  // An attacker felled by one answer is not answered again.
  if (next_counter_ >= counters_.size() || !stands(action_->actor_unit)) {
    stage_ = stage_t::done;
    return false;
  }
  phase.push_task(pre_shared::make<counter_task_t>(phase, counters_[next_counter_++]), argument);
  return true;
}

std::shared_ptr<commander_t> make_commander(const command_t::pack_t& pack) {
  const std::shared_ptr<unit::unit_t> acting = pack.unit.lock();
  if (!acting) return nullptr;
  auto commander = pre_shared::make<commander_t>(acting, pack.before);
  commander->target = pack.target;
  commander->item_id = pack.item_id;
  commander->options[commander_t::skill_option] = 1;
  // No command and a command without a skill both become a wait: `commands` stays empty, so the
  // steps after a move still run, but `act` ends the command there.
  if (!pack.command || !pack.command->skill) {
    commander->options[commander_t::wait_option] = 1;
    return commander;
  }
  commander->commands.push_back(*pack.command);
  const firing_record_t record(build_unit_cell_map(*acting), *acting, *pack.command->skill);
  commander->area = std::make_shared<command_t::area_t>(record);
  return commander;
}

}  // namespace velmo::battle::phase
