#include "battle/phase/execution/action_staging.h"

#include <cmath>
#include <cstdlib>
#include <numbers>

#include "battle/grid/grid.h"
#include "battle/phase/execution/action.h"
#include "battle/rules/battle_math.h"
#include "battle/rules/run.h"
#include "battle/staging/definitions/motion_table.h"
#include "battle/staging/immediate/immediate_effect.h"
#include "battle/staging/motion/container.h"
#include "battle/staging/recipes.h"
#include "battle/unit/logical.h"
#include "battle/unit/puppet.h"
#include "battle/unit/unit.h"
#include "gamedata/rules/skills.h"
#include "gamedata/tables/ids.h"

namespace velmo::battle::phase {
namespace {

using motion::node_pointer_t;

/// The line an actor says when its motion asks for the action's own.
constexpr int32_t action_voice = 13;
constexpr int32_t flinch = 1;  ///< "DAMAGE".
constexpr int32_t element_groups = 6;
/// The figures, thefts and passives of codes 3 to 17 show one after another, each given this long.
constexpr int32_t first_figure_code = 3;
constexpr int32_t last_figure_code = 17;
constexpr double figure_seconds = 0.4;

double last_hit(const puppet::timing_t& timing) { return timing.hits.empty() ? timing.launch : timing.hits.back(); }

/// The heading from one cell to another, as the staging's offsets count it: 0 towards +z.
float heading(grid::grid_i from, grid::grid_i to) {
  const math::Vector3 a = grid::to_world(from, 0), b = grid::to_world(to, 0);
  return std::atan2(b.x - a.x, b.z - a.z);
}

bool harmed(const activeinf::work_t& work) { return work.affected && work.polarity == activeinf::polarity::bad; }

node_pointer_t turn_to_target(motion::container_t& motions, const node_pointer_t& after, const action_t& action) {
  const grid::grid_i from = action.actor->target_cell(), to = action.one.point;
  const int32_t direction = delta_to_direction4(to.x - from.x, to.y - from.y);
  return direction < 0 ? after : motion::push_turn(motions, after, direction);
}

/// Plays the skill's motion behind `after`, and answers the moment at which the blow has landed.
node_pointer_t play_motion(motion::container_t& motions, const node_pointer_t& after, const action_t& action,
                           puppet::timing_t& timing) {
  motioninf::load_motion_table();
  const motioninf::motion_def* definition =
      action.one.skill ? motioninf::find_motion(action.one.skill->motion) : nullptr;
  if (!definition) return after;
  motions.play(after, *definition, action.actor->action_element, action_voice, action.one.point, action.points.cells,
               unit_results(action), &timing);
  return motion::push_wait_time(after, last_hit(timing));
}

void react(const activeinf::work_t& target, const node_pointer_t& after, const action_t& action,
           const puppet::timing_t& timing) {
  const std::shared_ptr<unit::unit_t> unit = target.live_unit();
  if (!unit || unit == action.actor_unit || !unit->motions()) return;
  motion::container_t& motions = *unit->motions();
  const float towards = heading(action.actor->target_cell(), target.target_cell());
  if (target.covers()) {
    motions.push(after, motion::cover_t{}, timing, towards, target.cover_slot.cell, target.death_mark != 1);
  } else if (target.passive_evaded) {
    motions.push(after, motion::astute_t{}, timing, towards + std::numbers::pi_v<float> / 2);
  }
  if (harmed(target)) motion::push_hit_reaction(motions, after, timing, flinch, target.dead);
}

node_pointer_t show_reactions(node_pointer_t point, const action_t& action) {
  for (const auto& [code, bundle] : action.one.reactions) {
    point = motion::push_active_reaction(point, bundle);
    const bool figures = code >= first_figure_code && code <= last_figure_code;
    const double wait = figures ? figure_seconds : activeinf::reaction_wait_time(bundle);
    if (wait > 0) point = motion::push_wait_time(point, wait);
  }
  return point;
}

/// The cell that the unit's figure stands on, or the unset cell without a figure.
grid::grid_i figure_cell(const unit::unit_t& unit) {
  const math::Vector3 at = unit.puppet ? unit.puppet->grid_position() : math::Vector3{NAN, NAN, NAN};
  if (std::isnan(at.x) || std::isnan(at.y)) return {};
  return {static_cast<int32_t>(std::lround(at.x)), static_cast<int32_t>(std::lround(at.y))};
}

/// An actor whose experience from the action raised its level shows it once the reactions have played.
node_pointer_t show_level_up(const node_pointer_t& after, const action_t& action) {
  const activeinf::work_t& actor = *action.actor;
  motion::container_t* motions = action.actor_unit->motions();
  if (!motions || !actor.logical || actor.level <= actor.logical->level) return after;
  return motion::push_wait_time(motion::push_singly_id(*motions, after, immediate_kind::level_up), figure_seconds);
}

/// A participant whose anger the action filled flashes once the reactions have played.
void flash_the_angered(const node_pointer_t& after, const action_t& action) {
  for (const activeinf::work_ptr& work : participants(action)) {
    const std::shared_ptr<unit::unit_t> unit = work->live_unit();
    if (unit && unit->motions() && work->anger_raised)
      motion::push_singly_id(*unit->motions(), after, immediate_kind::red_flash);
  }
}

/// Brings the figures of the participants that the effects moved to their new cells once the blow has landed: a step
/// onto a neighbouring cell is walked, jumped or dropped, a longer way is taken at once.
void move_the_moved(const node_pointer_t& after, const action_t& action) {
  for (const activeinf::work_ptr& work : participants(action)) {
    const std::shared_ptr<unit::unit_t> unit = work->live_unit();
    if (!unit || !unit->motions()) continue;
    const grid::grid_i from = figure_cell(*unit), to = unit->get_cell();
    if (!from.is_set() || from == to) continue;
    const bool neighbour = std::abs(to.x - from.x) + std::abs(to.y - from.y) == 1;
    if (neighbour) {
      motion::push_move(*unit->motions(), after, from, {from, to});
    } else {
      motion::push_repos(*unit->motions(), after, to, -1);
    }
  }
}

void take_chosen_facings(const node_pointer_t& after, const action_t& action) {
  for (const activeinf::work_ptr& work : participants(action)) {
    const std::shared_ptr<unit::unit_t> unit = work->live_unit();
    if (unit && unit->motions() && work->facing >= 0) motion::push_turn(*unit->motions(), after, work->facing);
  }
}

/// Keeps each target's motion queue busy until the whole action has played out, so that nothing queued for a target
/// meanwhile starts in the middle of it.
void hold_targets(const action_t& action, const node_pointer_t& whole) {
  for (const activeinf::work_ptr& target : action.targets) {
    const std::shared_ptr<unit::unit_t> unit = target ? target->live_unit() : nullptr;
    if (unit && unit != action.actor_unit && unit->motions()) motion::push_wait_alive(unit->motions()->gate(), whole);
  }
}

}  // namespace

std::vector<unit_result_t> unit_results(const action_t& action) {
  // A hit shows its element when the skill names one of its own; a plain blow that takes the fighter's element
  // deals its damage as that element but shows as a plain blow.
  const bool names_element = action.one.skill && action.one.skill->element != own_element;
  std::vector<unit_result_t> results;
  for (const activeinf::work_ptr& target : action.targets) {
    if (!target) continue;
    unit_result_t result{.unit = target->unit, .second = target->unit, .hit = target->hit && target->affected};
    if (target->covers()) {
      result.unit = result.second = target->cover_slot.unit;
      result.covered = true;
      result.cover = target->unit;
    }
    const int32_t element = target->action_element;
    result.element_shown = result.hit && names_element && element > 0 && element < element_groups;
    result.element_group = result.element_shown ? element : 0;
    results.push_back(result);
  }
  return results;
}

std::weak_ptr<void> stage_action(const action_t& action) {
  motion::container_t* motions = action.actor_unit->motions();
  if (!motions) return {};
  const node_pointer_t gate = motions->gate();  // Everything starts together once the chain is built.
  const node_pointer_t turned = turn_to_target(*motions, gate, action);
  puppet::timing_t timing{.launch = 0, .end = 0};
  const node_pointer_t landed = play_motion(*motions, turned, action, timing);
  for (const activeinf::work_ptr& target : action.targets) {
    if (target) react(*target, turned, action, timing);
  }
  move_the_moved(landed, action);
  const node_pointer_t shown = show_level_up(show_reactions(landed, action), action);
  flash_the_angered(shown, action);
  take_chosen_facings(shown, action);
  const node_pointer_t whole = gate->joined();
  hold_targets(action, whole);
  return whole;
}

}  // namespace velmo::battle::phase
