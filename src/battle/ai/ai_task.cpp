/*
 * Runs the automatic opponent's turn as a task that is activated again each time the tasks above
 * it are done. A unit's turn spans several activations: one pushes its move and remembers it in
 * `pending_unit_`, the next builds its command into `pending_commander_`, and later ones execute
 * that until it is over and the unit is marked as acted. Then the next unit is chosen, by target
 * cells, hotspots and planned actions in that order. The maps and searches kept in the task serve
 * the step under way and are made anew for later ones.
 */
#include "battle/ai/ai_task.h"

#include <algorithm>
#include <limits>

#include "battle/ai/automatic_phase.h"
#include "battle/ai/brain.h"
#include "battle/ai/effect_queries.h"
#include "battle/grid/panels/show_panels.h"
#include "battle/phase/firing.h"
#include "battle/staging/recipes.h"
#include "battle/system/system.h"
#include "battle/unit/logical.h"
#include "battle/unit/units.h"
#include "vlib/log/exception.h"
#include "vlib/object/pre_shared.h"

namespace velmo::battle::phase::automatic {
namespace {

using unit_list_t = std::vector<std::shared_ptr<unit::unit_t>>;

constexpr double stay_wait_seconds = 0.1;
/// The reach of a blow at a neighbour. A unit with nothing planned acts with the attackers when its basic skill is
/// such a blow, and after them otherwise.
constexpr int32_t neighbour_reach = 101;
constexpr int32_t unplanned_class = 2;
constexpr int32_t unplanned_far_class = 3;
// Keeps the planned class in the low 16 bits, clear of the movement class.
constexpr int32_t planned_class_mask = 0xffff;
constexpr int32_t battle_decided = -1;  ///< The status from which on the battle is decided.
constexpr int passes_for_a_group = 3;
constexpr log_site_t ai_failed{"battle/btAI", 1};

namespace movement_class {
constexpr int32_t cannot_move = 0;
constexpr int32_t moves_and_acts = 1;
constexpr int32_t only_moves = 2;
}  // namespace movement_class
// The greatest class gives 2 << 29, or 0x40000000, which is still positive in an `int32_t`; a
// class of 4 would not be.
constexpr int movement_class_shift = 29;

/// The kind of what the unit means to use next; repairs and help come after attacks.
int32_t planned_class(unit::unit_t& unit, data_t& brain) {
  int32_t found = 0;
  if (const skill_record_t* skill = brain.next_skill()) {
    const auto& effects = effects_of(*skill);
    const auto is_condition = [](const activeinf::activeinf_ptr& e) {
      return is_code(*e, effect_code_t::add_condition) || is_code(*e, effect_code_t::del_condition);
    };
    // When the first effect adds or removes a condition, the lowest kind code among all such
    // effects counts; otherwise the first effect's code does.
    if (!effects.empty() && is_condition(effects.front())) {
      found = std::numeric_limits<int32_t>::max();
      for (const auto& effect : effects) {
        if (is_condition(effect)) found = std::min(found, effect->kind_code());
      }
    } else if (!effects.empty()) {
      found = effects.front()->kind_code();
    }
  }
  // A kind code of 0 is treated like no plan, and the basic skill decides.
  if (found != 0) return found;
  const skill_record_t* basic = unit.data ? unit.data->basic_skill() : nullptr;
  return basic && basic->reach != neighbour_reach ? unplanned_far_class : unplanned_class;
}

// The sort is ascending, so units that cannot move come first and those that can only move come
// last; the planned class decides within each. A unit that moves and acts, with planned class 2,
// gets 0x20000002.
int32_t priority_key(unit::unit_t& unit) {
  const unit::abilities_t& a = unit.logical()->abilities;
  const int32_t movement = !a.can_move                            ? movement_class::cannot_move
                           : a.can_use_flagged || a.can_use_other ? movement_class::moves_and_acts
                                                                  : movement_class::only_moves;
  data_t* brain = brain_of(unit);
  const int32_t planned = brain ? planned_class(unit, *brain) : unplanned_class;
  return (movement << movement_class_shift) | (planned & planned_class_mask);
}

}  // namespace

// --- The commander ---

bool commander_t::execute(tasked_phase_t& phase, int32_t argument) {
  auto* automatic = dynamic_cast<automatic_phase_t*>(&phase);
  if (automatic) {
    // False means that the command is still running; the unit is marked only by the call that
    // finishes it.
    if (!phase::commander_t::execute(phase, argument)) return false;
    if (const auto acting = acting_unit()) automatic->mark_acted(*acting);
  }
  phase.refresh(true);
  return true;
}

// --- The task ---

int32_t movement_value(unit::logical_t& logical) {
  // Ground 4 and water 2 give 2, ground 4 and water 0 give 4, and 0 for both gives 0.
  const int32_t ground = logical.move.ground, water = logical.move.water;
  if (ground == 0) return water;
  if (water == 0) return ground;
  return std::min(ground, water);
}

ai_task_t::ai_task_t(std::weak_ptr<ai_task_t> self, automatic_phase_t& phase)
    : task_t(phase), self_(std::move(self)), phase_(&phase) {
  // The units present now are recorded in `seen_` and their brains begun, so that `meet_new_units`
  // begins only those that join later.
  phase.system->units->for_each([&](const std::shared_ptr<unit::unit_t>& unit) {
    if (unit->side != acting_side()) return;
    seen_.insert(unit->serial);
    if (data_t* brain = brain_of(*unit)) brain->begin(phase);
  });
}

int32_t ai_task_t::acting_side() const { return phase_->side; }
int32_t ai_task_t::other_side() const {
  return phase_->side == unit::side::player ? unit::side::enemy : unit::side::player;
}

void ai_task_t::activate(int32_t argument) {
  const std::shared_ptr<ai_task_t> keep = self_.lock();  // Clearing the stack lets go of the task.
  try {
    next_step(argument);
  } catch (...) {
    // Whatever the step left half done would stand in the way of the next, and a task that is active already is never
    // activated again, so that the phase would wait for ever: the task ends, as a failing turn task does.
    log_caught_failure(ai_failed, name());
    finish(0);
  }
}

// The order counts. A running command is finished before anything else, since it may decide the
// battle or bring new units; the maps are rebuilt before anything is planned on them. The pending
// unit is dealt with before the groups are collected, so that they reflect its having acted.
void ai_task_t::next_step(int32_t argument) {
  refresh_phase();
  bool extra = false;
  if (pending_commander_ && !finish_pending_commander(argument, extra)) return;
  if (system->result() >= battle_decided) {
    phase_->clear_tasks(argument);
    return;
  }
  meet_new_units();
  rebuild_maps();
  // A command has been built; the next activation executes it.
  if (finish_pending_unit(extra)) return;

  unit_list_t groups[2];
  system->units->for_each([&](const std::shared_ptr<unit::unit_t>& unit) {
    if (unit->side != acting_side() || !unit->logical()->abilities.active) return;
    // Special units form the second group, which normally gets its turn only when the first starts
    // nothing. After a command whose brain returned `extra`, it is tried first.
    groups[unit->flags & unit::flag::special ? 1 : 0].push_back(unit);
  });
  if (extra && start_action(groups[1])) return;
  if (start_action(groups[0]) || start_action(groups[1])) return;
  // Nobody could start anything, so the stack is cleared and the phase ends.
  phase_->clear_tasks(0);
}

// Returns false while the command is still running, and the caller must then leave the step.
// `extra` changes only if the command has an acting unit with a brain.
bool ai_task_t::finish_pending_commander(int32_t argument, bool& extra) {
  if (!pending_commander_->phase::commander_t::execute(*phase_, argument)) return false;
  if (const auto unit = pending_commander_->acting_unit()) {
    phase_->mark_acted(*unit);
    refresh_phase();
    if (data_t* brain = brain_of(*unit)) extra = brain->after_command();
  }
  pending_commander_.reset();
  return true;
}

bool ai_task_t::finish_pending_unit(bool& extra) {
  // The exchange empties `pending_unit_` at once, so a move is followed up only once. A unit that
  // is gone by now gives null and is passed over.
  const std::shared_ptr<unit::unit_t> unit = std::exchange(pending_unit_, {}).lock();
  if (!unit) return false;
  // `pending_cell_` is the cell where the unit stood before its move. If neither a skill nor a
  // wait command can be built, the unit counts as having acted straight away and the step goes on
  // to the others.
  if ((pending_commander_ = build_unit_command(*unit, pending_cell_))) return true;
  if ((pending_commander_ = build_wait_command(*unit, pending_cell_))) return true;
  refresh_phase();
  phase_->mark_acted(*unit);
  if (data_t* brain = brain_of(*unit)) extra = brain->after_command();
  request_zero_step();
  return false;
}

void ai_task_t::meet_new_units() {
  system->units->for_each([&](const std::shared_ptr<unit::unit_t>& unit) {
    // `insert` reports true only for a serial not seen before, so each brain is begun once.
    if (unit->side != acting_side() || !seen_.insert(unit->serial).second) return;
    if (data_t* brain = brain_of(*unit)) brain->begin(*phase_);
  });
}

void ai_task_t::rebuild_maps() {
  own_map_ = build_unit_cell_map(*system->units, acting_side());
  other_map_ = build_unit_cell_map(*system->units, other_side());
}

// The group is a copy, because it is reordered here. Target cells are tried in the order of the
// unit list, hotspots from the smallest movement value up, and actions by priority key.
bool ai_task_t::start_action(std::vector<std::shared_ptr<unit::unit_t>> group) {
  if (group.empty()) return false;
  if (target_cell_pass(group)) return true;
  std::ranges::stable_sort(group, {}, [](const auto& unit) { return movement_value(*unit->logical()); });
  if (hotspot_pass(group)) return true;
  int passes = 1;
  if (group.size() >= 2) {
    std::vector<std::pair<int32_t, std::shared_ptr<unit::unit_t>>> keyed;
    for (const auto& unit : group) keyed.emplace_back(priority_key(*unit), unit);
    // Being stable, the sort leaves units with equal keys in the order of their movement values.
    // The keys are worked out once beforehand, not at each comparison.
    std::ranges::stable_sort(keyed, {}, [](const auto& entry) { return entry.first; });
    for (size_t i = 0; i < group.size(); ++i) group[i] = keyed[i].second;
    passes = passes_for_a_group;
  }
  return action_passes(group, passes);
}

bool ai_task_t::target_cell_pass(const std::vector<std::shared_ptr<unit::unit_t>>& group) {
  for (const auto& unit : group) {
    data_t* brain = brain_of(*unit);
    if (!brain || brain->mode != ai_mode::to_target) continue;
    // Must be read before the move, as `try_move` gives the unit a new home.
    pending_cell_ = unit->get_cell();
    if (go_to_target(*unit)) {
      set_pending(*unit);
      return true;
    }
  }
  return false;
}

bool ai_task_t::hotspot_pass(const std::vector<std::shared_ptr<unit::unit_t>>& group) {
  for (const auto& unit : group) {
    data_t* brain = brain_of(*unit);
    if (!brain || !brain->allows_hotspots()) continue;
    pending_cell_ = unit->get_cell();
    if (go_to_hotspot(*unit)) {
      set_pending(*unit);
      return true;
    }
  }
  return false;
}

// Returns true as soon as one unit has started something. Further passes give movers that found
// nothing another chance, after the units behind them have had theirs; if no mover failed, another
// pass is pointless.
bool ai_task_t::action_passes(const std::vector<std::shared_ptr<unit::unit_t>>& group, int passes) {
  for (int pass = 0; pass < passes; ++pass) {
    bool failed = false;
    for (const auto& unit : group) {
      data_t* brain = brain_of(*unit);
      // Also guarantees that `brain` is not null where it is used below.
      const bool moves = unit->logical()->abilities.can_move && brain && brain->mode != ai_mode::waiting;
      if (!moves) {
        if (act_in_place(*unit)) return true;
        continue;
      }
      pending_cell_ = unit->get_cell();
      search_from(*unit);
      if (brain->try_actions(*this)) {
        set_pending(*unit);
        return true;
      }
      refresh_phase();
      failed = true;
    }
    if (!failed) break;
  }
  return false;
}

// True only when a command was built. Otherwise the unit is marked as acted on the spot, and the
// caller goes on to the next one.
bool ai_task_t::act_in_place(unit::unit_t& unit) {
  const grid::grid_i cell = unit.get_cell();
  if ((pending_commander_ = build_unit_command(unit, cell))) return true;
  refresh_phase();
  phase_->mark_acted(unit);
  if (data_t* brain = brain_of(unit)) brain->after_command();
  request_zero_step();
  return false;
}

void ai_task_t::set_pending(unit::unit_t& unit) { pending_unit_ = unit.shared_from_this(); }

void ai_task_t::refresh_phase() { phase_->refresh(true); }

void ai_task_t::request_zero_step() { system->skip_next_step(); }

// The two searches differ only in their last flag. `try_move` prefers a route from the first and
// falls back on the second, while `reachable_` comes from the first alone. Both use `own_map_`, so
// `rebuild_maps` must have run before.
void ai_task_t::search_from(unit::unit_t& unit) {
  const unit::rules_move_t& move = unit.logical()->move;
  const move_power_t power{move.ground, move.water, move.jump};
  search_a_ = grid::grid_search(own_map_, unit.get_cell(), power, move.pass_through, false);
  search_b_ = grid::grid_search(own_map_, unit.get_cell(), power, move.pass_through, true);
  reachable_ = search_a_.reachable_cells();
}

// Needs the searches made by `search_from` for this same unit. True means that a task was pushed
// and the step must end; each failure returns before the unit's home is changed.
bool ai_task_t::try_move(unit::unit_t& unit, grid::grid_i cell) {
  // Staying needs no free cell and no route, so it is settled before those tests.
  if (cell == unit.get_cell()) {
    phase_->push_task(pre_shared::make<wait_task_t>(*phase_, stay_wait_seconds), 0);
    return true;
  }
  // The bounds test must come first, as the cell is then used as an index.
  if (!grid::is_inside(cell) || own_map_[grid::index_of(cell)] != 0) return false;
  std::vector<grid::grid_i> route = grid::find_path(search_a_, cell);
  if (route.empty()) route = grid::find_path(search_b_, cell);
  if (route.empty()) return false;
  motion::container_t* motions = unit.motions();
  if (!motions) return false;
  const motion::node_pointer_t after = motions->joined();
  const motion::node_pointer_t walk = motion::push_move(*motions, after, unit.get_cell(), route);
  // No new node means that no walk was queued, and there would be nothing to watch.
  if (!walk || walk == after) return false;
  // The home moves to the goal at once, while the walk is still to be shown; the logical unit
  // worked out for the old cell must therefore be dropped.
  unit.home = cell;
  unit.invalidate_logical();
  request_zero_step();
  phase_->push_task(pre_shared::make<wait_move_t>(*phase_, unit.shared_from_this(), walk, search_a_.reachable_cells()),
                    0);
  return true;
}

// --- The waits ---

wait_task_t::wait_task_t(std::weak_ptr<wait_task_t> self, tasked_phase_t& phase, double seconds)
    : phase::wait_task_t(std::move(self), phase, std::max(seconds, std::numeric_limits<double>::denorm_min())) {
  register_now();
}

wait_move_t::wait_move_t(std::weak_ptr<wait_move_t> self, tasked_phase_t& phase,
                         const std::shared_ptr<unit::unit_t>& unit, const multi_queue::node_t::pointer_t& walk,
                         std::vector<grid::grid_i> cells)
    : walk_follower_t(phase, unit, walk), cells_(std::move(cells)) {
  // `self` must already be lockable during construction, or the task is not added to the
  // advancers.
  if (const auto me = self.lock()) system->advancers.add(me);
}

// Shows the task's own copy of the cells, taken when the walk began, so later searches do not
// change it.
void wait_move_t::activate(int32_t) { hold(grid::show_solid_panels(*system, reach_colour, cells_)); }

void wait_move_t::follow(const math::Vector3& position) {
  // A unit at height 5 over ground at 3 gives 2.
  system->focus_height = position.y - grid::ground_at(position.x, position.z, position.y).y;
  system->look_at(static_cast<float>(camera_seconds), position);
}

}  // namespace velmo::battle::phase::automatic
