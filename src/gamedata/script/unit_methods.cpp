// The methods that scripts call on a unit.

#include <cstdint>
#include <optional>
#include <vector>

#include "gamedata/player/carriable.h"
#include "gamedata/player/unit_dat.h"
#include "gamedata/script/method_table.h"
#include "gamedata/stats/saturating.h"

namespace velmo {
namespace {

using unit_methods_t = lua::method_table_t<unit_dat_t>;

/// Scripts count from 1.
int32_t index_of(int32_t position) { return saturating_add(position, -1); }

// Scripts get bare ids in the order of the unit's skills; the weights are dropped.
std::vector<int32_t> skill_ids(unit_dat_t& unit) {
  std::vector<int32_t> ids;
  for (const weighted_skill_t& skill : unit.skills()) ids.push_back(skill.record->id);
  return ids;
}

void add_identity(unit_methods_t& table) {
  table.add("id", &unit_dat_t::id);
  table.add("race", &unit_dat_t::race);
  // The element belongs to the race record and not to the unit itself, so a lambda fetches it; the
  // record's other answers below do the same.
  table.add("element", [](unit_dat_t& unit) { return unit.race_record().element; });
  table.add("is_for_pc", [](unit_dat_t& unit) { return unit.race_record().is_for_pc(); });
  table.add("is_main", &unit_dat_t::is_main);
  table.add("is_obscurity", [](unit_dat_t& unit) { return unit.race_record().is_obscurity(); });
  table.add("is_exist", &unit_dat_t::is_present);
  table.add("set_exist", &unit_dat_t::set_present);
}

void add_growth(unit_methods_t& table) {
  table.add("get_level", &unit_dat_t::level);
  table.add("get_base_level", &unit_dat_t::base_level);
  // For a unit that is not a main one this returns false without touching the level.
  table.add("set_base_level", [](unit_dat_t& unit, int32_t level) { return unit.is_main() && unit.set_level(level); });
  // A missing or nil number means one level, while an explicit 0 is passed on as 0.
  table.add("add_base_level",
            [](unit_dat_t& unit, std::optional<int32_t> delta) { return unit.add_level(delta.value_or(1)); });
  table.add("get_fix_level", &unit_dat_t::fix_level);
  table.add("set_fix_level", &unit_dat_t::set_fix_level_value);
  // A fixed level of 0 is the value that stands for a reset, so `set_fix_level(0)` has the same
  // effect.
  table.add("reset_fix_level", [](unit_dat_t& unit) { return unit.set_fix_level_value(0); });
  table.add("get_exp", &unit_dat_t::exp);
  table.add("get_next_exp", &unit_dat_t::next_level_exp);
  table.add("get_remain_exp", &unit_dat_t::remaining_exp);
  table.add("set_exp", &unit_dat_t::set_exp);
  table.add("add_exp", [](unit_dat_t& unit, std::optional<int32_t> delta) { return unit.add_exp(delta.value_or(1)); });
}

void add_status(unit_methods_t& table) {
  // Vitals, stats and movement arrive in scripts as newly made tables. Writing to such a table
  // leaves the unit as it was.
  table.add("vital", &unit_dat_t::vital);
  table.add("limit", &unit_dat_t::limit);
  table.add("status", &unit_dat_t::status);
  table.add("base_status", &unit_dat_t::base_status);
  table.add("equip_status", &unit_dat_t::equip_status);
  table.add("move_power", &unit_dat_t::move_power);
  table.add("base_move", &unit_dat_t::base_move);
  table.add("equip_move", &unit_dat_t::equip_move);
  // A free function fits as well as a member, as long as it takes the unit by reference first.
  table.add("skills", skill_ids);
  table.add("specials", &unit_dat_t::specials);
}

}  // namespace

// These methods are bound to the base class, so whatever holder derives from it can register them
// in its own table. Just the stack index of the methods table is needed here.
void carriable_t::register_methods(lua_State* state, int methods, int, int) {
  lua::method_table_t<carriable_t> table(state, methods);
  table.add("get_max_item_count", &carriable_t::capacity);
  table.add("items", &carriable_t::items);
  table.add("sort_items", &carriable_t::sort_items);
  table.add("carry_item", &carriable_t::carry_item);
  table.add("return_item_id", &carriable_t::return_item_id);
  // Position 1 becomes index 0. Position 0 becomes -1 and is handed to the holder like that, so it
  // is the holder that must deal with indexes out of range.
  table.add("return_item_index",
            [](carriable_t& holder, int32_t position) { return holder.return_item_index(index_of(position)); });
  table.add("return_all_items", &carriable_t::return_all_items);
  table.add("erase_item_id", &carriable_t::erase_item_id);
  table.add("erase_item_index",
            [](carriable_t& holder, int32_t position) { return holder.erase_item_index(index_of(position)); });
  table.add("erase_all_items", &carriable_t::erase_all_items);
}

void unit_dat_t::register_methods(lua_State* state, int methods, int metatable, int top) {
  // The holder's methods go into the same table first. A unit method given one of their names
  // would replace the holder's, since a later field overwrites an earlier one.
  carriable_t::register_methods(state, methods, metatable, top);
  unit_methods_t table(state, methods);
  add_identity(table);
  add_growth(table);
  add_status(table);
}

}  // namespace velmo
