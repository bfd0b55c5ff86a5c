/*
 * Puts units on the map and fills the lists that later units are drawn from. place_unit checks its
 * command, settles an enemy's flags, looks for the nearest free cell and hands over to
 * create_unit, which chooses the unit's data and items, builds it and adds it to the battle.
 * add_roster_unit and add_summon_candidate create nothing on the map: they store candidates with
 * checked weights. The random state used here outlives a battle, whereas the lists, pools and the
 * set of placed party units belong to the battle.
 */
#include <algorithm>

#include "battle/grid/grid.h"
#include "battle/grid/search.h"
#include "battle/stage/opcodes.h"
#include "battle/stage/reinforcement_pools.h"
#include "battle/stage/stage_effects.h"
#include "battle/stage/stage_log.h"
#include "battle/staging/immediate/immediate_effect.h"
#include "battle/system/delay.h"
#include "battle/system/summon_pool.h"
#include "battle/unit/en_unit.h"
#include "battle/unit/logical.h"
#include "battle/unit/unit.h"
#include "battle/unit/units.h"
#include "gamedata/config/config.h"
#include "gamedata/config/config_ids.h"
#include "gamedata/tables/difficulties.h"
#include "vlib/object/pre_shared.h"
#include "vlib/random/shuffle.h"
#include "vlib/random/shuffle_bag.h"

namespace velmo::battle {

namespace {

namespace group {
// The group as commands give it. A missing one reads as 3, which matches neither.
constexpr int32_t player = 1;
constexpr int32_t enemy = 2;
}  // namespace group

/// Item kinds by top byte: kind 5 is always carried.
constexpr int32_t always_carried_kind = 5;
constexpr double fade_in_seconds = 0.5;

/// For the whole run of the program, so that chance stays fair from battle to battle.
random_t& placement_random() {
  static run_state_t<random_t> random;
  return random.get();
}

bool draw_special_opponent() {
  // These bags are apart from those of the items, so that draws of one kind do not shift the odds
  // of the other.
  static run_state_t<probability_bags_t> bags;
  return bags.get().test(current_difficulty_info().special_chance);
}

/// With the chance that the configuration gives now.
bool draw_item(int32_t config_id) {
  static run_state_t<probability_bags_t> first, second;
  // Each of the two items has its own bags; an id other than the first item's uses the second's.
  return (config_id == config_id::first_item_chance ? first : second).get().test(get_config_double(config_id, 0));
}

// For 0x05000012 the shift leaves 5, so that item needs no draw.
bool always_carried(int32_t item) { return static_cast<uint32_t>(item) >> 24 == always_carried_kind; }

/// Of an enemy, at most one of its two items, the second first; of the player's units and special ones, both.
std::vector<int32_t> carried_items(const bt_unit_t& record, int32_t group, uint32_t flags) {
  std::vector<int32_t> items;
  if (group == group::enemy && !(flags & unit::flag::special)) {
    // The first item gets its turn only when the second is absent or fails its draw. With chances
    // of one in four for the second and one in two for the first, the first is carried about three
    // times in eight. An absent or always carried item uses up no draw.
    if (record.item_2 != 0 && (always_carried(record.item_2) || draw_item(config_id::second_item_chance))) {
      items.push_back(record.item_2);
    } else if (record.item_1 != 0 && (always_carried(record.item_1) || draw_item(config_id::first_item_chance))) {
      items.push_back(record.item_1);
    }
    return items;
  }
  for (const int32_t item : {record.item_1, record.item_2}) {
    if (item != 0) items.push_back(item);
  }
  return items;
}

/// Whether a unit of the race could stand on the cell by its terrain; a race that ignores terrain may stand anywhere.
bool terrain_admits(const bt_race_t* race, grid::grid_i cell) {
  // Comes before the check of the grid, so such a race is admitted even on a cell outside it.
  if (race && race->flags & race_flag::immobile_object) return true;
  if (!grid::is_inside(cell)) return false;
  // An unknown race is admitted nowhere.
  return race && grid::cell_allows_move_type(race->base_move, grid::terrain_at(cell));
}

// Immobile objects do not occupy their cell: other units may stand on it or pass.
bool is_counted(const unit::unit_t& unit) { return !(unit.flags & unit::flag::immobile_object); }

size_t unit_count(unit::units_t& units) {
  size_t count = 0;
  units.for_each([&](const std::shared_ptr<unit::unit_t>&) { ++count; });
  return count;
}

/// A unit that joins only a variant battle must be with the party.
bool may_join_variant(system_t& system, int32_t unit_id) {
  const bt_race_t* race = find_race_info(unit_id, pc_level_key);
  // False in an ordinary battle, which is what keeps units marked as variant only out of it.
  return system.variant && race && system.user_data()->is_record_present(*race);
}

/// The unit data and the table record of a unit: the party's own the first time a party unit is placed, else new.
std::pair<unit_dat_ptr, const bt_unit_t*> unit_data_for(system_t& system, int32_t group, int32_t unit_id,
                                                        int32_t record_level, int32_t level) {
  const std::shared_ptr<user_dat_t>& user = system.user_data();
  // The insertion succeeds once for each id in a battle, so a second unit with the same id gets
  // data of its own instead of sharing the party's. The id is used up even when the party turns
  // out to have no such unit.
  if (group == group::player && system.placed_party.insert(unit_id).second) {
    if (unit_dat_ptr data = user->unit_of(unit_id)) {
      system.exp_factors[unit_id] = get_config_float(config_id::exp_share_start, 0.0f);
      return {std::move(data), find_unit_info(unit_id)};
    }
  }
  const bool party = group == group::player;
  // Either half may come back null; create_unit tests both. Party units are looked up by id alone,
  // the others by id and record level.
  return {user->make_unit(unit_id, party ? pc_level_key : record_level, group, system.variant, level),
          party ? find_unit_info(unit_id) : find_unit_info_at(unit_id, record_level)};
}

/// The camera for the stage's first unit, the appearance, and the fade of one that joins during the battle.
void welcome(system_t& system, unit::unit_t& unit, uint32_t flags, bool at_setup) {
  // The new unit is already in the list at this point, so a count of 1 means that it is the first.
  // A camera command given earlier has cleared the flag and takes precedence.
  if (system.camera_pending && at_setup && unit_count(*system.units) == 1) {
    system.camera_pending = false;
    system.look_at(0, grid::to_world(unit.home, 0.0f));
    system.field.step_view();
  }
  if (flags & unit::flag::appear_effect) {
    const int32_t kind = unit.side == unit::side::player ? immediate_kind::red_flash : immediate_kind::blue_flash;
    install_stage_effect(kind, unit, flags & unit::flag::silent_appear_effect);
  }
  // Units placed at setup are simply there; later ones fade from 0 to 1.
  if (!at_setup) start_double_fader(system, fade_in_seconds, 0.0, 1.0, unit.hold_fade(0.0));
}

/// The candidate of opcodes 8 and 25, which read alike: [opcode, group, unit id, level, record level, weight]. Opcode
/// 25 ignores the group.
system_t::candidate_t read_candidate(const stage_command_t& command) {
  return {.unit_id = command.integer(2, 0),
          .level = command.integer(3, 0),
          .record_level = command.integer(4, 0),
          .weight = command.real64(5, 0.0)};
}

/// The weight as a list holds it, or none after a line in the log.
std::optional<int32_t> checked_list_weight(double weight) {
  // Nothing is returned for 0, a negative number, NaN or a weight beyond the limit, and the
  // callers then drop the candidate. Only the last case gets the message about size.
  const std::optional<int32_t> held = list_weight(weight);
  if (held) return held;
  if (is_weight_too_large(weight)) {
    log_warning(stage_log::ratio_too_large, "ratio too large. ", weight);
  } else {
    log_warning(stage_log::invalid_ratio, "invalid ratio. ", weight);
  }
  return std::nullopt;
}

}  // namespace

// Only living units that are not immobile objects block the cell. A race that ignores terrain is
// still held to this.
bool system_t::can_stand(grid::grid_i cell, const bt_race_t* race) const {
  if (!terrain_admits(race, cell)) return false;
  const auto standing = units->find_if([&](const std::shared_ptr<unit::unit_t>& unit) {
    return is_counted(*unit) && unit->logical()->alive && unit->get_cell() == cell;
  });
  return !standing;
}

// Returns the cell itself if it is free, otherwise a free one the fewest neighbour steps away, and
// an unset cell if there is none.
grid::grid_i system_t::nearest_free_cell(grid::grid_i cell, const bt_race_t* race) const {
  if (can_stand(cell, race)) return cell;
  // The index below is valid only inside the grid.
  if (!grid::is_inside(cell)) return {};
  // Ring by ring outwards: every cell of a ring is tested in a random order before the next ring.
  const grid::grid_state_t& g = grid::grid_state();
  std::vector<bool> visited(static_cast<size_t>(g.columns) * static_cast<size_t>(g.rows));
  visited[grid::index_of(cell)] = true;
  std::vector<grid::grid_i> ring{cell};
  while (!ring.empty()) {
    std::vector<grid::grid_i> next;
    for (const grid::grid_i c : ring) {
      // The search spreads through cells where the race cannot stand, so occupied or impassable
      // ground does not cut off what lies behind it.
      for (const grid::grid_i step : grid::neighbour_steps) {
        const grid::grid_i n = c + step;
        if (!grid::is_inside(n) || visited[grid::index_of(n)]) continue;
        // Marked when found, not when tested, so that a cell next to two cells of the ring is
        // entered once.
        visited[grid::index_of(n)] = true;
        next.push_back(n);
      }
    }
    // Sorting first makes the shuffled order depend on the random state alone, not on the order in
    // which the cells were found.
    std::sort(next.begin(), next.end());
    shuffle(next, placement_random());
    for (const grid::grid_i c : next) {
      if (can_stand(c, race)) return c;
    }
    ring = std::move(next);
  }
  return {};
}

// Settles which enemies are special. One marked for the second group becomes special if the
// difficulty's attack modifier is at least 1; otherwise it loses the mark and, in a variant
// battle, may still be drawn at random below.
uint32_t enemy_flags(const system_t& system, uint32_t flags) {
  const bt_difficulty_t& difficulty = current_difficulty_info();
  if (flags & unit::flag::difficulty_second_group) {
    if (difficulty.player_attack_modifier >= 1) {
      flags |= unit::flag::special;
    } else {
      flags &= ~unit::flag::difficulty_second_group;
    }
  }
  if (flags & unit::flag::difficulty_second_group) return flags;
  constexpr uint32_t no_random_specials = 0x1;
  // The draw stands last, so the bag is used only when its answer counts: not for enemies already
  // special, ordinary battles or stages that set the option.
  if (!(flags & unit::flag::special) && system.variant && !(system.stage_options & no_random_specials) &&
      draw_special_opponent()) {
    flags |= unit::flag::difficulty_second_group | unit::flag::difficulty_third_group | unit::flag::special;
  }
  return flags;
}

// Returns null, with nothing added to the battle, if the unit may not join or its data or record
// is not found. The cell is taken as given; finding a free one is up to the caller.
std::shared_ptr<unit::unit_t> system_t::create_unit(grid::grid_i cell, int32_t direction, int32_t group,
                                                    int32_t unit_id, int32_t record_level, int32_t level,
                                                    float anger_scale, uint32_t flags, bool at_setup) {
  if (group == group::player && flags & unit::flag::variant_only && !may_join_variant(*this, unit_id)) return nullptr;
  auto [data, record] = unit_data_for(*this, group, unit_id, record_level, level);
  if (!data || !record) return nullptr;
  std::vector<int32_t> items = carried_items(*record, group, flags);
  data->set_present(true);
  // The first player unit fixes the start cell, unless one inside the grid is already set.
  if (group == group::player && !grid::is_inside(start_cell)) start_cell = cell;
  const unit::creation_context_t context{this, units};
  std::shared_ptr<unit::unit_t> unit;
  if (group == group::player) {
    unit = pre_shared::make<unit::pc_unit_t>(context, data, record, cell, direction, flags, std::move(items));
  } else {
    unit = pre_shared::make<unit::en_unit_t>(context, data, record, cell, direction, flags, std::move(items));
  }
  // A unit that joins while the cockpits are hidden starts with its own hidden too.
  unit->set_cockpit_visible(!units->cockpits_hidden());
  units->add(unit);
  // A single leader outside the player's side is enough, and nothing in this function turns the
  // mode off again.
  if (unit->flags & unit::flag::leader && unit->side != unit::side::player) leader_mode = true;
  unit->anger_scale = anger_scale;
  welcome(*this, *unit, flags, at_setup);
  // Drops a snapshot that may have been taken while the unit was still being set up, so that the
  // next request sees its final state.
  unit->invalidate_logical();
  return unit;
}

namespace opcodes {

// The arguments are group, unit id, record level, level, cell in places 5 and 6, direction, anger
// scale, flags and an optional name.
void place_unit(system_t& system, const stage_command_t& command, context_t& context) {
  const int32_t group = command.integer(1, 3);
  const int32_t unit_id = command.integer(2, 0);
  const int32_t record_level = command.integer(3, 0);
  const int32_t level = command.integer(4, 0);
  const grid::grid_i position = command.cell(5);
  const int32_t direction = command.integer(7, -1);
  const float anger_scale = command.real(8, unit::unscaled_anger);
  uint32_t flags = command.flags(9, 0);
  if (group != group::player && group != group::enemy)
    return log_error(stage_log::invalid_group, "invalid group. ", group);
  if (unit_id == 0) return log_error(stage_log::invalid_race, "invalid race. #", unit_id);
  if (!grid::is_inside(position)) {
    return log_warning(stage_log::invalid_pos, "invalid pos. ", stage_log::cell_text{position});
  }
  // The -1 of a missing direction wraps to a huge number, so this one test refuses it along with
  // values that are too high.
  if (static_cast<uint32_t>(direction) > grid::facing::west) {
    return log_error(stage_log::invalid_dir, "invalid dir. ", direction);
  }
  // The third group is given only by the random draw in enemy_flags, so a command cannot ask for
  // it. This has to come before that call, or it would wipe out the result.
  flags &= ~unit::flag::difficulty_third_group;
  if (group == group::player) flags &= ~(unit::flag::special | unit::flag::difficulty_second_group);
  if (group == group::enemy) flags = enemy_flags(system, flags);

  const bt_race_t* race = find_race_info(unit_id, group == group::player ? pc_level_key : record_level);
  grid::grid_i cell = position;
  if (race) {
    // If no cell is free, the unit goes to the commanded position even though that is taken.
    // Without a race there is no search at all.
    if (const grid::grid_i free = system.nearest_free_cell(position, race); free.is_set()) cell = free;
  }
  const auto unit =
      system.create_unit(cell, direction, group, unit_id, record_level, level, anger_scale, flags, context.at_setup);
  if (unit && command.size() >= 11) unit->set_stage_name(command.text(10));
}

void add_roster_unit(system_t& system, const stage_command_t& command, context_t&) {
  const int32_t group = command.integer(1, 3);
  const system_t::candidate_t candidate = read_candidate(command);
  const auto [unit_id, level, record_level, weight] = candidate;
  if (unit_id == 0) return log_error(stage_log::invalid_race, "invalid race. #", unit_id);
  if (group == group::player) {
    const std::shared_ptr<user_dat_t>& user = system.user_data();
    if (!system.variant) {
      // A unit listed at level 5 joins at 12 if the user's highest map level is 12.
      const int32_t roster_level = std::max(level, user->max_map_level());
      system.roster.push_back({unit_id, roster_level, -1});
      if (const bt_unit_t* record = find_unit_info(unit_id)) system.roster_pool.push_back({{record, roster_level}, 1});
    }
    // Done in variant battles as well, where the roster itself is left alone; may_join_variant
    // reads this mark.
    if (const bt_race_t* race = find_race_info(unit_id, pc_level_key)) user->set_record_present(*race, true);
    return;
  }
  if (group != group::enemy) return log_error(stage_log::invalid_group, "invalid group. ", group);
  const std::optional<int32_t> list_weight_value = checked_list_weight(weight);
  if (!list_weight_value) return;
  // Kept even if the record or race is not found; only the pools below need those.
  system.reinforcements.push_back(candidate);
  const bt_unit_t* record = find_unit_info_at(unit_id, record_level);
  const bt_race_t* race = find_race_info(unit_id, record_level);
  if (!record || !race) return;
  if (!system.reinforcement_pools) system.reinforcement_pools = std::make_shared<reinforcement_pools_t>();
  auto& pools = system.reinforcement_pools->by_terrain_class;
  const system_t::record_choice_t choice{record, level};
  // A race enters the pool of each way it can move, with its full weight: one with power on ground
  // and water but no flight goes into two.
  if (race->base_move.ground > 0) pools[grid::terrain::ground].add(choice, *list_weight_value);
  if (race->base_move.water > 0) pools[grid::terrain::water].add(choice, *list_weight_value);
  if (race->base_move.flies()) pools[grid::terrain::flyers_only].add(choice, *list_weight_value);
}

void add_summon_candidate(system_t& system, const stage_command_t& command, context_t&) {
  const system_t::candidate_t candidate = read_candidate(command);
  const auto [unit_id, level, record_level, weight] = candidate;
  if (unit_id == 0) return log_error(stage_log::invalid_race, "invalid race. #", unit_id);
  const std::optional<int32_t> list_weight_value = checked_list_weight(weight);
  if (!list_weight_value) return;
  if (!system.summon_pool) system.summon_pool = std::make_shared<summon_pool_t>();
  summon_pool_t& pool = *system.summon_pool;
  pool.entries.push_back(candidate);
  if (const bt_unit_t* record = find_unit_info_at(unit_id, record_level)) {
    pool.choices.push_back({record, level});
    // The bag holds numbers from 1, so the choice must be stored first: its number is then the new
    // size. Candidates without a record are in `entries` only, so positions in the two lists may
    // differ.
    pool.bag.add(static_cast<int32_t>(pool.choices.size()), *list_weight_value);
  }
}

}  // namespace opcodes

// Goes by the unit's move power of the moment, whereas can_stand goes by the race's base move. The
// unit does not except itself, so its own cell counts as taken while it lives, unless it is an
// immobile object.
bool unit::unit_t::is_passable(grid::grid_i c, bool ignore_units) const {
  if (!grid::is_inside(c)) return false;
  // The snapshot is a cache, which asking for it only fills.
  const std::shared_ptr<logical_t> snapshot = const_cast<unit_t*>(this)->logical();
  const move_power_t move{snapshot->move.ground, snapshot->move.water, snapshot->move.jump};
  if (!grid::cell_allows_move_type(move, grid::terrain_at(c))) return false;
  if (ignore_units) return true;
  return !system->units->find_if([&](const std::shared_ptr<unit_t>& unit) {
    return is_counted(*unit) && unit->logical()->alive && unit->get_cell() == c;
  });
}

}  // namespace velmo::battle
