/*
 * Works out one skill use on work records and copies the outcome to the units at the end.
 * `prepare_action` makes the records, `run_action` lets the effects change them and then writes HP
 * and MP back, and `result_of` reads them afterwards. A unit must have a single record per action,
 * since a second one would overwrite the first when written back; the actor's record is therefore
 * reused when it is its own target.
 */
#include "battle/phase/execution/action.h"

#include <algorithm>

#include "battle/rules/activeinf.h"
#include "battle/rules/run.h"
#include "battle/unit/logical.h"
#include "battle/unit/unit.h"
#include "gamedata/rules/active_table.h"
#include "vlib/random/shared_random.h"

namespace velmo::battle::phase {
namespace {

activeinf::work_ptr place(const std::shared_ptr<unit::unit_t>& unit) {
  activeinf::work_ptr work = activeinf::make_work(unit);
  work->placement.cell = unit->get_cell();
  work->placement.facing = unit->facing;
  return work;
}

bool on_cells(const unit::unit_t& unit, const std::vector<grid::grid_i>& cells) {
  // The binary search needs `cells` in ascending order; in an unsorted list it could miss a unit.
  return std::ranges::binary_search(cells, unit.get_cell());
}

/// Each cell reached draws one of the units concerned; a unit drawn again repeats.
void draw_targets(action_t& action, const std::vector<std::shared_ptr<unit::unit_t>>& candidates) {
  // Also keeps the modulo below from dividing by zero.
  if (candidates.empty()) return;
  for (size_t draw = 0; draw < action.points.cells.size(); ++draw) {
    const std::shared_ptr<unit::unit_t>& drawn = candidates[shared_random().next() % candidates.size()];
    const auto known = std::ranges::find_if(
        action.targets, [&](const activeinf::work_ptr& work) { return work->live_unit() == drawn; });
    // With three cells and draws A, B, A, the targets are A and B, and A's `repeats` goes up by
    // one.
    if (known != action.targets.end()) {
      ++(*known)->repeats;
    } else {
      action.targets.push_back(drawn == action.actor_unit ? action.actor : place(drawn));
    }
  }
}

/// The running values as they stand: the unit's snapshot, through which everything reads them, keeps them within
/// 0 and the maximum.
void write_back(activeinf::work_t& work) {
  const std::shared_ptr<unit::unit_t> unit = work.live_unit();
  if (!unit) return;
  unit->hp = work.hp;
  unit->mp = work.mp;
  unit->invalidate_logical(true);
}

}  // namespace

void pay_cost(unit::unit_t& unit, const command_t& command) {
  if (command.cost <= 0) return;
  // Starts from the snapshot's MP and stops at zero: 5 MP and a cost of 8 leave 0, not -3. A cost
  // of zero or less has already returned, so it can't add MP.
  unit.mp = std::max(0.0f, unit.logical()->vitals.mp - static_cast<float>(command.cost));
  unit.invalidate_logical(true);
}

action_t prepare_action(unit::unit_t& actor, const command_t& command, const command_t::area_t& area,
                        grid::grid_i target) {
  action_t action;
  action.actor_unit = actor.shared_from_this();
  action.actor = place(action.actor_unit);
  action.points = compute_points_both(area, target);
  action.one.skill = command.skill;
  action.one.point = target;
  std::vector<std::shared_ptr<unit::unit_t>> concerned;
  for (const std::weak_ptr<unit::unit_t>& weak : area.units) {
    const std::shared_ptr<unit::unit_t> unit = weak.lock();
    if (unit && unit->logical()->alive) concerned.push_back(unit);
  }
  if (command.skill && command.skill->has(skill_flag::random_targets)) {
    draw_targets(action, concerned);
    return action;
  }
  for (const auto& unit : concerned) {
    if (!on_cells(*unit, action.points.cells)) continue;
    // An actor among its own targets takes part once, with its own work.
    action.targets.push_back(unit == action.actor_unit ? action.actor : place(unit));
  }
  return action;
}

void run_action(action_t& action) {
  // Without a skill nothing is written back and `any_effect` stays false.
  if (!action.one.skill) return;
  get_active_table();  // Reads "btActive" when it is not loaded.
  const activeinf::activeinf_list_t& effects = activeinf::find_activeinf_list(action.one.skill->id);
  action.any_effect = activeinf::run_skill_effects(*action.actor, effects, action.targets, action.one);
  for (const activeinf::work_ptr& work : participants(action)) write_back(*work);
}

activeinf::work_list_t participants(const action_t& action) {
  activeinf::work_list_t all{action.actor};
  for (const activeinf::work_ptr& target : action.targets) {
    // Compares records, not units, which finds the actor among its targets because both places
    // share one pointer. Null targets are dropped here, so callers need no check.
    if (target && std::ranges::find(all, target) == all.end()) all.push_back(target);
  }
  return all;
}

command_t::result_t result_of(const action_t& action) {
  command_t::result_t result{.any_effect = action.any_effect};
  for (const activeinf::work_ptr& work : participants(action)) {
    // A target that was hit but not affected is reported as no hit.
    result.entries.push_back({.unit = work->unit,
                              .hp_before = work->start_hp,
                              .hp_after = work->hp,
                              .mp_before = work->start_mp,
                              .mp_after = work->mp,
                              .hit = work->hit && work->affected,
                              .critical = work->critical,
                              .fallen = work->dead});
  }
  return result;
}

}  // namespace velmo::battle::phase
