/*
 * Does the work of a side's upkeep and turn end on units and territories, and answers with the
 * seconds its staging takes, 0 when nothing needs to be waited for. The unit steps ask the rules
 * in activeinf for ids or amounts, write the change to the unit and invalidate its snapshot, so
 * that the next step reads current values. Steps that cost HP collect the units in a hurt_t;
 * feeble has to run after them, as it fires their events and removes the fallen. Visuals that a
 * change replaces go to a holder task or to the system's deferred list, which keep them alive for
 * the staging.
 */
#include "battle/phase/turn_tasks.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <optional>

#include "battle/grid/grid.h"
#include "battle/hud/cockpit.h"
#include "battle/hud/unit_panel.h"
#include "battle/phase/dying_task.h"
#include "battle/phase/execution/territory_events.h"
#include "battle/phase/phase.h"
#include "battle/rules/figures.h"
#include "battle/rules/reactions.h"
#include "battle/rules/turn_passives.h"
#include "battle/stage/event_lists.h"
#include "battle/stage/reinforcement_pools.h"
#include "battle/staging/immediate/immediate_effect.h"
#include "battle/system/system.h"
#include "battle/territory/flower.h"
#include "battle/territory/hotspot.h"
#include "battle/territory/marking_roll.h"
#include "battle/territory/territories.h"
#include "battle/unit/logical.h"
#include "battle/unit/unit.h"
#include "battle/unit/units.h"
#include "gamedata/rules/conditions.h"
#include "gamedata/tables/races.h"
#include "gamedata/text/text_table.h"
#include "vlib/object/pre_shared.h"
#include "vlib/random/shared_random.h"
#include "vlib/random/shuffle.h"

namespace velmo::battle::phase::turn {
namespace {

/// How long the figures and names of one task show before the next task.
constexpr double figure_seconds = 0.6;
/// How long a hotspot's new state shows before the next task.
constexpr double capture_seconds = 0.5;
/// How long a reinforcement takes to fade in.
constexpr double arrival_seconds = 0.5;

namespace quantity {
// These codes are handed unchanged to activeinf::turn_addition, so they must stay the ones that it
// understands.
constexpr int32_t hp = 1;
constexpr int32_t mp = 2;
constexpr int32_t anger = 10;
}  // namespace quantity

/// Of the same colour as the names of the passives that an action shows.
constexpr uint32_t name_colour = 0xffffffff;

// A passive without a text, or a unit whose cockpit is absent or hidden, shows nothing, so callers
// need not check for either.
void show_name(unit::unit_t& unit, int32_t passive_id) {
  const basic_string_t& name = get_bt_text(passive_id);
  if (name.empty() || !unit.cockpit || !unit.cockpit->shown()) return;
  unit.cockpit->push_message(name_colour, name, {});
}

// Sorting comes first because std::ranges::unique drops only neighbouring repeats: 7, 3, 7 shows 3
// and then 7. The names therefore appear in the order of their ids, not in the order given.
void show_names(unit::unit_t& unit, const std::vector<int32_t>& ids) {
  std::vector<int32_t> unique = ids;
  std::ranges::sort(unique);
  const auto repeats = std::ranges::unique(unique);
  unique.erase(repeats.begin(), repeats.end());
  for (const int32_t id : unique) show_name(unit, id);
}

/// A number that rises from the unit: the kind's figure of the amount, capped as every figure is.
void show_figure(unit::unit_t& unit, int32_t kind, int64_t value) {
  // Only the number on show is capped; the vital itself has already changed by the whole amount.
  single_marker_t marker(unit);
  install_effect({kind, activeinf::capped_figure(value)}, marker, true);
}

/// A kind that shows no amount on the unit: a condition's visual, the mark of a turn's damage or repair, the anger
/// flash.
void show_effect(unit::unit_t& unit, int32_t kind) {
  single_marker_t marker(unit);
  install_effect({kind, 0}, marker, true);
}

// Gives a reference into the unit, past its snapshot, so whoever writes through it must call
// invalidate_logical afterwards. Any stat other than mp means HP.
float& vital_of(unit::unit_t& unit, stat_t stat) { return stat == stat_t::mp ? unit.mp : unit.hp; }

/// Raises a vital by the whole part of the amount, up to its maximum; the change.
int64_t repair(unit::unit_t& unit, stat_t stat, double amount) {
  const auto snapshot = unit.logical();
  const double maximum = stat == stat_t::mp ? snapshot->stats.mp : snapshot->stats.hp;
  const double current = stat == stat_t::mp ? snapshot->vitals.mp : snapshot->vitals.hp;
  // With 95 of 100 HP and an amount of 7.9, the floor is 7, the sum of 102 is cut to 100 and the
  // change is 5. A negative amount counts as 0.
  const double raised = std::min(maximum, current + std::floor(std::max(amount, 0.0)));
  const auto change = static_cast<int64_t>(raised - current);
  // A vital above its maximum gives a negative change here and is left as it is, not lowered. A
  // change of less than one whole point is not written either.
  if (change <= 0) return 0;
  vital_of(unit, stat) = static_cast<float>(raised);
  unit.invalidate_logical();
  show_figure(unit, stat == stat_t::mp ? immediate_kind::mp_gain : immediate_kind::hp_gain, change);
  return change;
}

/// Lowers a vital by the whole part of the amount, down to 0; the change.
int64_t wound(unit::unit_t& unit, stat_t stat, double amount) {
  const auto snapshot = unit.logical();
  const double current = stat == stat_t::mp ? snapshot->vitals.mp : snapshot->vitals.hp;
  // With 5 HP and an amount of 8.6, the floor is 8, the result stops at 0 and the change is 5. A
  // unit that reaches 0 stays in the battle until feeble takes it out.
  const double lowered = std::max(0.0, current - std::floor(std::max(amount, 0.0)));
  const auto change = static_cast<int64_t>(current - lowered);
  if (change <= 0) return 0;
  vital_of(unit, stat) = static_cast<float>(lowered);
  unit.invalidate_logical();
  show_figure(unit, stat == stat_t::mp ? immediate_kind::mp_loss : immediate_kind::hp_loss, change);
  return change;
}

// Keeps each unit in the list once, though damage and additions may both hurt it. An expired entry
// locks to null and so never matches a living unit.
void note_hurt(hurt_t& hurt, const std::shared_ptr<unit::unit_t>& unit) {
  const bool known = std::ranges::any_of(hurt.units, [&](const auto& weak) { return weak.lock() == unit; });
  if (!known) hurt.units.push_back(unit);
}

/// Brings the lasting visuals of the unit's conditions up to date with what it carries now, after it carried
/// `before`; `keep` gets what must live while the change is staged.
void sync_condition_visuals(unit::unit_t& unit, const std::vector<int32_t>& before,
                            const std::function<void(std::shared_ptr<void>)>& keep) {
  // The set difference needs both lists in ascending order. With 2, 5 before and 5, 9 after, it
  // yields 2 and 9: one condition has ended, one is new. Callers must therefore read `before`
  // ahead of the change and call this after it.
  const std::vector<int32_t> after = unit.condition_ids();
  std::vector<int32_t> changed;
  std::ranges::set_symmetric_difference(before, after, std::back_inserter(changed));
  for (const int32_t id : changed) {
    // Ended and new conditions take the same call. Either result may be empty; what there is moves
    // to `keep`, because it would otherwise be destroyed at the end of this pass.
    auto [wait, removed] = unit.attach_condition_effect(id);
    if (wait) keep(std::move(wait));
    if (removed) keep(std::move(removed));
  }
}

template <class Kind>
std::vector<std::shared_ptr<Kind>> territories_of(system_t& system) {
  // The matches are collected as owning pointers first, so callers change territories or create
  // units outside the walk.
  std::vector<std::shared_ptr<Kind>> found;
  system.territories->for_each([&](territory::territory_t& territory) {
    if (auto* kind = dynamic_cast<Kind*>(&territory))
      found.push_back(std::static_pointer_cast<Kind>(kind->shared_from_this()));
    return false;
  });
  return found;
}

/// The candidates for a place, by its terrain: ground and open cells take walkers, water swimmers, and the cells
/// that only flyers reach flyers.
weighted_records_t* candidates_for(system_t& system, grid::grid_i place) {
  // Null, here or for a terrain without a pool, means that no reinforcement comes; bring_in then
  // answers false.
  if (!system.reinforcement_pools) return nullptr;
  int32_t terrain = grid::terrain_at(place);
  if (terrain == grid::terrain::open) terrain = grid::terrain::ground;
  auto& pools = system.reinforcement_pools->by_terrain_class;
  const auto found = pools.find(terrain);
  // Points into the system's own map, so a draw works on the stage's pool and not on a copy.
  return found == pools.end() ? nullptr : &found->second;
}

/// The facing of a unit at `from` that looks the most towards `to`.
int32_t facing_towards(grid::grid_i from, grid::grid_i to) {
  if (!from.is_set() || !to.is_set()) return grid::facing::south;
  const int32_t dx = to.x - from.x;
  const int32_t dy = to.y - from.y;
  // From (2, 3) to (6, 1) dx is 4 and dy is -2, so the unit faces east. Equal distances fall to
  // north or south, and a unit already on the target cell faces south.
  if (std::abs(dx) > std::abs(dy)) return dx > 0 ? grid::facing::east : grid::facing::west;
  return dy < 0 ? grid::facing::north : grid::facing::south;
}

/// Brings one reinforcement in at the place, or near it when the place is taken.
bool bring_in(system_t& system, grid::grid_i place) {
  weighted_records_t* candidates = candidates_for(system, place);
  if (!candidates) return false;
  const std::optional<system_t::record_choice_t> chosen = candidates->draw();
  if (!chosen || !chosen->record) return false;
  const bt_unit_t& record = *chosen->record;
  // The draw has to come before the search for a cell, which takes the race of the drawn record.
  const grid::grid_i cell = system.nearest_free_cell(place, find_race_info(record.race_id, record.level_key));
  if (!cell.is_set()) return false;
  // The facing is worked out from the cell found, which may differ from the place asked for.
  const uint32_t flags = enemy_flags(system, 0);
  return system.create_unit(cell, facing_towards(cell, system.start_cell), unit::side::enemy, record.race_id,
                            record.level_key, chosen->level, unit::unscaled_anger, flags, false) != nullptr;
}

}  // namespace

// The list owns its units and is complete before the caller's loop starts, so a step may change
// units while it goes through them. Its order is that of system.units, which decides who comes
// first on a hotspot.
std::vector<std::shared_ptr<unit::unit_t>> units_of(system_t& system, int32_t side) {
  std::vector<std::shared_ptr<unit::unit_t>> found;
  system.units->for_each([&](const std::shared_ptr<unit::unit_t>& unit) {
    if (unit->side == side && !(unit->flags & unit::flag::immobile_object) && unit->logical()->alive) {
      found.push_back(unit);
    }
  });
  return found;
}

void renew_units(system_t& system, int32_t side) {
  system.units->for_each([&](const std::shared_ptr<unit::unit_t>& unit) {
    if (unit->side != side || (unit->flags & unit::flag::immobile_object)) return;
    // Read before the tick, since the ids of conditions that end there could not be found
    // afterwards.
    const std::vector<int32_t> before = unit->condition_ids();
    unit->reroll_chances();
    unit->passives.tick(false);
    unit->invalidate_logical();
    // No task is at hand to hold the replaced visuals, so they go to the system's deferred list.
    sync_condition_visuals(*unit, before,
                           [&](std::shared_ptr<void> kept) { system.deferred.push_back(std::move(kept)); });
  });
}

void count_negative_durations(system_t& system, int32_t side) {
  system.units->for_each([&](const std::shared_ptr<unit::unit_t>& unit) {
    if (unit->side != side || (unit->flags & unit::flag::immobile_object)) return;
    const std::vector<int32_t> before = unit->condition_ids();
    const auto ticked = unit->passives.tick(true);
    // Without any duration counted there is nothing to refresh. Durations that merely moved on
    // still invalidate the snapshot, though no condition ended.
    if (ticked.running.empty() && ticked.expired.empty()) return;
    unit->invalidate_logical();
    sync_condition_visuals(*unit, before,
                           [&](std::shared_ptr<void> kept) { system.deferred.push_back(std::move(kept)); });
  });
}

double fire_turn_events(system_t& system, int32_t side) {
  // The 0 returned adds no wait of its own: turn_task_t stays open anyway while system.scripts is
  // not empty.
  system.fire_turn_events(side, system.turn_count_for_side(side));
  return 0;
}

double turn_damage(system_t& system, int32_t side, int32_t moment, hurt_t& hurt) {
  bool shown = false;
  for (const auto& unit : units_of(system, side)) {
    for (const stat_t stat : {stat_t::hp, stat_t::mp}) {
      // logical() is asked anew for each stat, because the wound to HP has invalidated the
      // snapshot by the time MP is reckoned.
      const activeinf::turn_amount_t damage = activeinf::turn_damage(*unit->logical(), moment, stat, unit->get_cell());
      if (damage.ids.empty()) continue;
      // The names show even when the vital is already at 0 and nothing can be lost; the mark and
      // the entry in `hurt` need a real loss.
      show_names(*unit, damage.ids);
      if (wound(*unit, stat, damage.amount) > 0) {
        // The records' mark shows the damage's kind, as an automatic repair's code shows the repair's.
        if (damage.mark != 0) show_effect(*unit, damage.mark);
        if (stat == stat_t::hp) note_hurt(hurt, unit);
      }
      shown = true;
    }
  }
  return shown ? figure_seconds : 0;
}

double turn_repair(system_t& system, int32_t side) {
  const auto units = units_of(system, side);
  bool shown = false;
  for (const auto& receiver : units) {
    // One snapshot serves both stats, so the HP gained here does not alter what is reckoned for
    // MP.
    const auto snapshot = receiver->logical();
    const grid::grid_i cell = receiver->get_cell();
    // What the detail panel promises for the turn: the stage's recovery by the hotspots held, and the passives'.
    const unit::recovery_t recovery = unit::preview_recovery(system, *snapshot);
    for (const stat_t stat : {stat_t::hp, stat_t::mp}) {
      if (activeinf::turn_repair_blocked(*snapshot, stat)) continue;
      // The ids only supply the names to show; the amounts come from the recovery above.
      std::vector<int32_t> ids = activeinf::self_turn_repair(*snapshot, stat, cell).ids;
      for (const auto& healer : units) {
        // The receiver's own passives are already in the list through self_turn_repair. Two
        // neighbours with the same passive add its id twice, and show_names drops the repeat.
        if (healer == receiver) continue;
        const std::vector<int32_t> given =
            activeinf::area_turn_repair(*healer->logical(), healer->get_cell(), *snapshot, cell, stat).ids;
        ids.insert(ids.end(), given.begin(), given.end());
      }
      show_names(*receiver, ids);
      // The repair stands left of the || so that it always runs. A recovery without ids, such as
      // that of hotspots, still counts as shown once it raises something.
      if (repair(*receiver, stat, stat == stat_t::mp ? recovery.mp : recovery.hp) > 0 || !ids.empty()) shown = true;
    }
  }
  return shown ? figure_seconds : 0;
}

double auto_repair(system_t& system, int32_t side) {
  bool shown = false;
  for (const auto& unit : units_of(system, side)) {
    for (const stat_t stat : {stat_t::hp, stat_t::mp}) {
      // Taken inside the loop over the stats, since a repair of HP invalidates the snapshot before
      // MP is looked at.
      const auto snapshot = unit->logical();
      const std::optional<activeinf::auto_repair_t> found = activeinf::auto_repair(*snapshot, stat);
      if (!found) continue;
      show_names(*unit, found->ids);
      if (repair(*unit, stat, found->amount) > 0 && found->code != 0) show_effect(*unit, found->code);
      shown = true;
    }
  }
  return shown ? figure_seconds : 0;
}

double auto_clean(system_t& system, int32_t side, task_t& holder) {
  bool shown = false;
  for (const auto& unit : units_of(system, side)) {
    const std::optional<activeinf::auto_clean_t> found = activeinf::auto_clean(*unit->logical());
    if (!found) continue;
    const std::vector<int32_t> before = unit->condition_ids();
    unit->passives.remove(condition_group::harmful);
    // The order matters: remove, invalidate, then compare with `before`, or the visuals would be
    // matched against conditions already gone.
    unit->invalidate_logical(true);
    sync_condition_visuals(*unit, before, [&](std::shared_ptr<void> kept) { holder.hold(std::move(kept)); });
    show_name(*unit, found->id);
    if (found->value != 0) show_effect(*unit, found->value);
    shown = true;
  }
  return shown ? figure_seconds : 0;
}

double turn_cures(system_t& system, int32_t side, task_t& holder) {
  bool shown = false;
  for (const auto& unit : units_of(system, side)) {
    const std::vector<int32_t> before = unit->condition_ids();
    // The roll works on the unit itself and takes the cured conditions off, as no removal follows
    // here; `before` must be read ahead of it.
    const std::vector<int32_t> cured = activeinf::roll_upkeep_cures(*unit);
    if (cured.empty()) continue;
    unit->invalidate_logical(true);
    sync_condition_visuals(*unit, before, [&](std::shared_ptr<void> kept) { holder.hold(std::move(kept)); });
    for (const int32_t id : cured) {
      if (const int32_t kind = condition_effect_code(id)) show_effect(*unit, kind);
    }
    shown = true;
  }
  return shown ? figure_seconds : 0;
}

double turn_conditions(system_t& system, int32_t side, int32_t moment, task_t& holder) {
  bool shown = false;
  for (const auto& unit : units_of(system, side)) {
    const auto snapshot = unit->logical();
    const std::vector<int32_t> before = unit->condition_ids();
    bool given = false;
    // The ids come from the snapshot taken before anything is given, so a condition added in this
    // loop does not affect which others follow.
    for (const int32_t id : activeinf::turn_conditions(*snapshot, moment)) {
      const condition_record_t* record = find_condition(id);
      if (!record || record->id != id) continue;
      // An answer of 0 means that the condition was not added: it gets no visual and does not
      // count as a change.
      if (unit->passives.add_condition(*record, snapshot->rules_side, unit->battle_id, 0) == 0) continue;
      if (const int32_t kind = condition_effect_code(id)) show_effect(*unit, kind);
      given = true;
    }
    if (!given) continue;
    unit->invalidate_logical(true);
    sync_condition_visuals(*unit, before, [&](std::shared_ptr<void> kept) { holder.hold(std::move(kept)); });
    shown = true;
  }
  return shown ? figure_seconds : 0;
}

double turn_additions(system_t& system, int32_t side, int32_t moment, hurt_t& hurt) {
  bool shown = false;
  for (const auto& unit : units_of(system, side)) {
    for (const int32_t what : {quantity::hp, quantity::mp, quantity::anger}) {
      // The amount is signed: above 0 it raises, below 0 it lowers, and exactly 0 means that there
      // is nothing to do.
      const double amount = activeinf::turn_addition(*unit->logical(), moment, what);
      if (amount == 0) continue;
      shown = true;
      if (what == quantity::anger) {
        // Anger skips repair and wound, and its condition and flash follow only when gain_anger
        // reports a change.
        if (unit->gain_anger(static_cast<float>(amount), 1)) {
          unit->update_anger_condition(unit->battle_id, *unit->logical());
          show_effect(*unit, immediate_kind::red_flash);
        }
        continue;
      }
      const stat_t stat = what == quantity::mp ? stat_t::mp : stat_t::hp;
      if (amount > 0) {
        repair(*unit, stat, amount);
      } else if (wound(*unit, stat, -amount) > 0 && stat == stat_t::hp) {
        note_hurt(hurt, unit);
      }
    }
  }
  return shown ? figure_seconds : 0;
}

double feeble(tasked_phase_t& phase, hurt_t& hurt) {
  system_t& system = *phase.system;
  // The events fire while the hurt units still count as in battle; their out state changes only
  // below.
  if (!hurt.units.empty()) system.fire_unit_events(hurt.units, event_lists(system).vitality);
  std::vector<unit_result_t> fallen;
  // Walks the units of both sides, not just the hurt, so a unit whose life ended in some other way
  // is caught as well.
  system.units->for_each([&](const std::shared_ptr<unit::unit_t>& unit) {
    if (unit->out != unit::out_state::in_battle || unit->logical()->alive) return;
    if (unit->flags & unit::flag::immobile_object) return;
    // Whoever hit it last is credited with it.
    unit->set_out_state(unit::out_state::fallen);
    fallen.push_back({.unit = unit, .second = unit, .hit = true});
  });
  // Emptied so that a later call with the same list does not fire these events again.
  hurt.units.clear();
  // The dying task needs no seconds in the answer: while it is on top, the turn task that pushed
  // it is not active and waits.
  if (!fallen.empty()) phase.push_task(pre_shared::make<dying_task_t>(phase, std::move(fallen)), 0);
  return 0;
}

double occupy_hotspots(system_t& system, int32_t side, task_t& holder) {
  std::vector<std::weak_ptr<unit::unit_t>> occupants;
  bool changed = false;
  const auto units = units_of(system, side);
  for (const auto& hotspot : territories_of<territory::hotspot_t>(system)) {
    bool occupied = false;
    for (const auto& unit : units) {
      const grid::grid_i cell = unit->get_cell();
      if (!hotspot->contains(cell) || !hotspot->accepts(*unit)) continue;
      // Each accepted unit gets its event, even on a hotspot that the side held already.
      occupants.push_back(unit);
      // One occupation a turn, by the first of the side that stands on it.
      if (!occupied && hotspot->occupy(side, cell)) {
        holder.hold(hotspot->make_updater());
        changed = true;
      }
      occupied = true;
    }
  }
  // Fired after the loop, so the events meet all hotspots in their new state.
  if (!occupants.empty()) system.fire_unit_events(occupants, event_lists(system).hotspots);
  return changed ? capture_seconds : 0;
}

double mark_hotspots(system_t& system, task_t& holder) {
  if (!system.marking_roll) return 0;
  const int32_t count = system.marking_roll->roll(system.half_turns);
  if (count <= 0) return 0;
  std::vector<std::shared_ptr<territory::hotspot_t>> hotspots = territories_of<territory::hotspot_t>(system);
  // With 5 hotspots and a count of 2, the list is shuffled and its first 2 stay. When the count
  // covers them all, no shuffle is needed.
  if (hotspots.size() > static_cast<size_t>(count)) {
    shuffle(hotspots, shared_random());
    hotspots.resize(static_cast<size_t>(count));
  }
  bool marked = false;
  for (const auto& hotspot : hotspots) {
    // An unowned hotspot has nobody to be marked for. It still used up one of the picks, so fewer
    // marks than the count may result.
    if (hotspot->state().owner == 0) continue;
    hotspot->set_marked_group(hotspot->state().owner);
    holder.hold(hotspot->make_updater());
    marked = true;
  }
  return marked ? capture_seconds : 0;
}

double pop_enemies(system_t& system, task_t& holder) {
  bool arrived = false;
  for (const auto& hotspot : territories_of<territory::hotspot_t>(system)) {
    const territory::hotspot_state_t& state = hotspot->state();
    // A hotspot marked for the enemy but now held by another side brings nobody in.
    if (state.marked_group != unit::side::enemy || state.owner != unit::side::enemy) continue;
    // When no candidate or free cell is found the mark stays, so a later call can try again.
    if (!bring_in(system, {hotspot->x0, hotspot->y0})) continue;
    hotspot->set_marked_group(0);
    holder.hold(hotspot->make_updater());
    arrived = true;
  }
  if (!arrived) return 0;
  // Two half turns make one turn, so 7 half turns give an offset of 3. Without an arrival the
  // offset stays as it was.
  if (system.marking_roll) system.marking_roll->turn_offset = static_cast<int32_t>(system.half_turns / 2);
  return arrival_seconds;
}

double stay_on_flowers(system_t& system, int32_t side) {
  std::vector<std::weak_ptr<unit::unit_t>> staying;
  const auto flowers = territories_of<territory::flower_t>(system);
  for (const auto& unit : units_of(system, side)) {
    const grid::grid_i cell = unit->get_cell();
    // any_of lists a unit once, even if several flowers contain its cell.
    const bool on_flower = std::ranges::any_of(
        flowers, [&](const auto& flower) { return flower->contains(cell) && flower->accepts(*unit); });
    if (!on_flower) continue;
    light_flowers(system, *unit);
    staying.push_back(unit);
  }
  // The flowers of all these units are lit before any of the events fire.
  if (!staying.empty()) system.fire_unit_events(staying, event_lists(system).flowers);
  return 0;
}

}  // namespace velmo::battle::phase::turn
