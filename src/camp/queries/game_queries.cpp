/*
 * Answers questions about units, items, skills and money from one of two sources. get_unit
 * resolves an id against the running battle if there is one and otherwise against the player's
 * data, so a reference holds at most one kind of unit and each query branches on which it is.
 * Values of a battle unit are asked back from the battle object, while those of a player unit are
 * read from its data. Changes to levels and carried items go through player_unit_of, which reaches
 * a data record from either kind. Item stock and money belong to the player's data even during a
 * battle.
 */
#include "camp/queries/game_queries.h"

#include <algorithm>
#include <cstdlib>
#include <set>

#include <fmt/printf.h>

#include "battle/port/port.h"
#include "battle/rules/activeinf.h"
#include "camp/queries/running_battle.h"
#include "camp/queries/unit_records.h"
#include "gamedata/config/config.h"
#include "gamedata/grid/bound_table.h"
#include "gamedata/rules/skills.h"
#include "gamedata/stats/saturating.h"
#include "gamedata/tables/ids.h"
#include "gamedata/tables/items.h"
#include "gamedata/tables/units.h"

namespace gamedata {
namespace {

// Each entry joins the two opposite bits of one property, so that one test shows whether the
// filter names either of them.
constexpr int32_t filter_pairs[] = {unit_filter::main | unit_filter::not_main,
                                    unit_filter::not_obscure | unit_filter::obscure,
                                    unit_filter::present | unit_filter::absent,
                                    unit_filter::players_side | unit_filter::other_side,
                                    unit_filter::player_not_main | unit_filter::not_player_not_main,
                                    unit_filter::in_battle | unit_filter::outside_battle};

/// Outside a battle every unit is on the player's side, counts as main and is in no battle.
constexpr int32_t outside_battle_needs =
    unit_filter::players_side | unit_filter::not_player_not_main | unit_filter::outside_battle;

// The filter must hold the bit for the value that the property really has; with both bits of a
// pair set, either value passes.
bool selects(int32_t filter, bool property, int32_t if_true, int32_t if_false) {
  return filter & (property ? if_true : if_false);
}

// Presence is looked up through the race's record at pc_level_key, whatever level the given record
// is for. A race without such a record counts as absent.
bool race_selected(int32_t filter, const velmo::bt_race_t& record, velmo::user_dat_t& user) {
  if (!record.is_main() || !(filter & unit_filter::main)) return false;
  if (!selects(filter, record.is_obscurity(), unit_filter::obscure, unit_filter::not_obscure)) return false;
  const velmo::bt_race_t* player_record = velmo::find_race_info(record.race_id, velmo::pc_level_key);
  const bool present = player_record && user.is_record_present(*player_record);
  return selects(filter, present, unit_filter::present, unit_filter::absent);
}

/// A main race may have a record for each of several levels; it has one unit all the same.
std::vector<int32_t> player_units(int32_t filter) {
  // A filter that rules out one of these three properties can match nothing here. GetUnits has
  // completed the filter before, so a caller's 0 passes this test, while in_battle alone fails it
  // for want of outside_battle.
  if ((filter & outside_battle_needs) != outside_battle_needs) return {};
  const auto data = user();
  std::vector<int32_t> ids;
  std::set<int32_t> races_seen;
  for (const velmo::bt_race_t& record : velmo::load_bt_race()) {
    // A race is marked as seen only after one of its records passes, so a rejected record does not
    // keep a later one of the same race from being chosen.
    if (races_seen.contains(record.race_id) || !race_selected(filter, record, *data)) continue;
    races_seen.insert(record.race_id);
    if (const velmo::unit_dat_ptr unit = data->unit_of(record.race_id)) ids.push_back(unit->id());
  }
  return ids;
}

// The sign of the image number tells whether the figure is articulated, and its absolute value
// names the figure: -7 gives ch007 with articulated set. The number is widened to 64 bits first
// because the lowest 32-bit value has no positive counterpart in 32 bits.
appearance_t appearance_of(const velmo::bt_unit_t* record) {
  if (!record) return {};
  return {fmt::sprintf("unit\\ch%03d", std::abs(int64_t{record->image_no})), record->image_no < 0, record->image_scale};
}

// A battle unit leads to the data record that it carries. An empty reference gives null, which
// callers have to check for.
velmo::unit_dat_ptr player_unit_of(const unit_ref_t& ref) {
  if (ref.battle_unit) return RunningBattleHook()->player_unit(*ref.battle_unit);
  return ref.player_unit;
}

// An id without a skill record is not hidden and stays in the list.
bool hidden_from_menus(int32_t skill_id) {
  const velmo::skill_record_t* record = velmo::find_skill(skill_id);
  return record && record->has(velmo::skill_flag::basic);
}

}  // namespace

// A pair with at least one bit set is left alone. A filter of main alone keeps that restriction,
// while the other five pairs get both bits and so restrict nothing.
int32_t unit_filter::complete(int32_t filter) {
  for (const int32_t pair : filter_pairs) {
    if (!(filter & pair)) filter |= pair;
  }
  return filter;
}

std::shared_ptr<velmo::user_dat_t> user() { return velmo::get_user_data(); }

// The raw pointer takes no share in ownership, so it is good only while something else keeps the
// player's data alive.
velmo::user_dat_t* user_ptr() { return velmo::get_user_data().get(); }

// While a battle runs, the player's data is not searched, even for an id that the battle does not
// find; the reference is then empty.
unit_ref_t get_unit(int32_t unit_id) {
  if (running_battle_t* battle = RunningBattleHook())
    return {battle->find_unit(unit_id, "gamedata::get_unit"), nullptr};
  return {nullptr, user()->find_unit(unit_id)};
}

std::vector<int32_t> GetUnits(int32_t filter) {
  // Both sources reject every unit for a pair left at 0, so the gaps are filled before either is
  // asked.
  filter = unit_filter::complete(filter);
  if (running_battle_t* battle = RunningBattleHook()) return battle->units(filter, "gamedata::GetUnits");
  return player_units(filter);
}

appearance_t get_unit_appearance(int32_t unit_id) {
  const unit_ref_t unit = get_unit(unit_id);
  if (unit.battle_unit) return RunningBattleHook()->appearance(*unit.battle_unit);
  return unit.player_unit ? appearance_of(velmo::find_unit_info(unit.player_unit->race())) : appearance_t{};
}

// The distance ranges exclude their end. A reach from 1 to 4 gives a minimum of 1 and a maximum of
// 3, whereas an area from 0 to 2 is answered as its end, 2. An empty reach leaves both limits at
// 0, and an empty area counts as 1.
skill_range_t get_skill_range(int32_t skill_id) {
  const velmo::skill_record_t* record = velmo::find_skill(skill_id);
  if (!record) return {};
  const auto reach = velmo::grid::bound_for(record->reach).distance_range();
  const auto area = velmo::grid::bound_for(record->area).distance_range();
  skill_range_t range{.found = true};
  if (reach.begin < reach.end) range.min_range = reach.begin, range.max_range = reach.end - 1;
  range.area = area.begin < area.end ? area.end : 1;
  return range;
}

// The fallback replaces own_element only; an unknown skill gives no_element instead.
int32_t get_skill_element(int32_t skill_id, int32_t fallback) {
  const velmo::skill_record_t* record = velmo::find_skill(skill_id);
  if (!record) return velmo::no_element;
  return record->element == velmo::own_element ? fallback : record->element;
}

std::string get_skill_power_text(int32_t skill_id) {
  namespace rules = velmo::battle::activeinf;
  return std::string(rules::describe_effect_list(rules::find_activeinf_list(skill_id), true).view());
}

int32_t get_skill_cost(int32_t skill_id, int32_t unit_id) {
  const velmo::skill_record_t* record = velmo::find_skill(skill_id);
  // The unit is looked up only if the skill exists, so a unit found here also proves that the
  // record may be dereferenced below.
  const unit_ref_t unit = record ? get_unit(unit_id) : unit_ref_t{};
  if (unit.battle_unit) return velmo::compute_rate_amount(*record, &RunningBattleHook()->vitals(*unit.battle_unit));
  return unit.player_unit ? velmo::compute_rate_amount(*record, unit.player_unit.get()) : 0;
}

bool select_unit(int32_t unit_id) {
  constexpr const char* operation = "gamedata::SelectUnit";
  if (running_battle_t* battle = RunningBattleHook()) return battle->select_unit(unit_id, operation);
  // Outside a battle the port's call logs that none is started.
  return velmo::battle::port::select_unit(unit_id, operation);
}

void set_money(int64_t amount) {
  // Clamping comes before narrowing: 3000000000 becomes the maximum, where a cast made first could
  // turn it negative.
  user()->set_money(static_cast<int32_t>(std::clamp<int64_t>(amount, 0, velmo::user_dat_t::max_money)));
}

std::vector<item_stock_t> get_item_list() {
  std::vector<item_stock_t> list;
  for (const auto& [id, counts] : user()->items()) list.push_back({id, counts.stock, counts.total});
  // An item without a record sorts by 0. The sort is stable, so items with equal keys keep the
  // order in which the player's data lists them.
  std::ranges::stable_sort(list, {}, [](const item_stock_t& item) {
    const velmo::bt_item_t* record = velmo::find_item_info(item.item_id);
    return record ? record->file_index : 0;
  });
  return list;
}

item_stock_t get_item_stock(int32_t item_id) {
  const velmo::item_count_t& counts = user()->item_counts(item_id);
  return {item_id, counts.stock, counts.total};
}

// add_items takes a change, so the count is turned into a difference: with 3 in stock, a count of
// 5 adds 2 and a count of 1 passes -2. The stock is read again afterwards because the change may
// have been cut short. An id of 0 is left alone.
int32_t set_item_stock(int32_t item_id, int64_t count) {
  if (item_id == 0) return 0;
  const auto data = user();
  data->add_items(item_id, count - data->item_counts(item_id).stock);
  return data->item_counts(item_id).stock;
}

unit_info_t get_unit_info(int32_t unit_id) {
  const unit_ref_t unit = get_unit(unit_id);
  if (unit.battle_unit) return RunningBattleHook()->info(*unit.battle_unit);
  return unit.player_unit ? player_unit_info(*unit.player_unit) : unit_info_t{};
}

unit_detail_t get_unit_detail(int32_t unit_id) {
  const unit_ref_t unit = get_unit(unit_id);
  if (unit.battle_unit) return RunningBattleHook()->detail(*unit.battle_unit);
  return unit.player_unit ? player_unit_detail(*unit.player_unit) : unit_detail_t{};
}

std::vector<int32_t> get_unit_skills(int32_t unit_id) {
  const unit_ref_t unit = get_unit(unit_id);
  std::vector<int32_t> ids;
  if (unit.battle_unit) ids = RunningBattleHook()->skills(*unit.battle_unit);
  if (unit.player_unit) {
    for (const velmo::weighted_skill_t& skill : unit.player_unit->skills()) ids.push_back(skill.record->id);
  }
  std::erase_if(ids, hidden_from_menus);
  return ids;
}

// The level is settled in steps: the caller's, then the unit's own if that is 0, then the record's
// initial level if the unit's is 0 too. The price comes from the race's record at pc_level_key,
// and without one both parts are 0.
summon_price_t get_summon_cost(int32_t unit_id, int32_t level) {
  const unit_ref_t unit = get_unit(unit_id);
  if (!unit) return {};
  running_battle_t* battle = RunningBattleHook();
  const int32_t race = unit.battle_unit ? battle->race(*unit.battle_unit) : unit.player_unit->race();
  const velmo::bt_race_t* record = velmo::find_race_info(race, velmo::pc_level_key);
  if (!record) return {};
  if (level == 0) level = unit.battle_unit ? battle->level(*unit.battle_unit) : unit.player_unit->level();
  if (level == 0) level = record->initial_level;
  const velmo::summon_cost_t cost = velmo::unit_miasma_reward(*record, level);
  return {cost.miasma, cost.money};
}

// Answers the base level, which is kept apart from the level that get_summon_cost falls back on.
int32_t get_level(int32_t unit_id) {
  const unit_ref_t unit = get_unit(unit_id);
  if (unit.battle_unit) return RunningBattleHook()->base_level(*unit.battle_unit);
  return unit.player_unit ? unit.player_unit->base_level() : 0;
}

int32_t get_fix_level(int32_t unit_id) {
  const velmo::unit_dat_ptr unit = player_unit_of(get_unit(unit_id));
  return unit ? unit->fix_level() : 0;
}

// The answer is read back from the unit, so one that is not main gives its unchanged base level.
int32_t set_level(int32_t unit_id, int32_t level) {
  const velmo::unit_dat_ptr unit = player_unit_of(get_unit(unit_id));
  if (!unit) return 0;
  if (unit->is_main()) unit->set_level(level);
  return unit->base_level();
}

// Unlike set_level, this also takes units that are not main. True means that the unit was found,
// not that its value changed.
bool set_fix_level(int32_t unit_id, int32_t level) {
  const velmo::unit_dat_ptr unit = player_unit_of(get_unit(unit_id));
  if (unit) unit->set_fix_level_value(level);
  return unit != nullptr;
}

// Looks in the player's data even during a battle, unlike get_unit.
bool has_unit(int32_t unit_id) { return user()->find_unit(unit_id) != nullptr; }

// This works on the unit's data record in a battle too, whereas get_carried_items then reads the
// battle unit's own item list.
bool carry_item(int32_t unit_id, int32_t item_id) {
  const velmo::unit_dat_ptr unit = player_unit_of(get_unit(unit_id));
  return unit && unit->carry_item(item_id);
}

bool return_item(int32_t unit_id, int32_t item_id) {
  const velmo::unit_dat_ptr unit = player_unit_of(get_unit(unit_id));
  return unit && unit->return_item_id(item_id);
}

int32_t get_carry_limit() { return velmo::get_config_int(velmo::config_id::main_unit_capacity, 0); }

int32_t count_carried(int32_t unit_id) { return static_cast<int32_t>(get_carried_items(unit_id).size()); }

std::vector<int32_t> get_carried_items(int32_t unit_id) {
  const unit_ref_t unit = get_unit(unit_id);
  if (unit.battle_unit) return RunningBattleHook()->carried_items(*unit.battle_unit);
  return unit.player_unit ? unit.player_unit->items() : std::vector<int32_t>{};
}

}  // namespace gamedata
