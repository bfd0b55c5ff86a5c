// The methods that scripts call on the player's data.

#include <cstdint>
#include <optional>
#include <ranges>
#include <vector>

#include "gamedata/player/user_dat.h"
#include "gamedata/script/method_table.h"
#include "gamedata/tables/experience.h"

namespace velmo {
namespace {

using user_methods_t = lua::method_table_t<user_dat_t>;
using optional_t = std::optional<int32_t>;

// A left-out count adds one item.
int32_t add_item_count(user_dat_t& user, int32_t id, optional_t delta) { return user.add_items(id, delta.value_or(1)); }

bool is_exist(user_dat_t& user, int32_t race) {
  // The record is looked up under `pc_level_key`. A race without such a record yields false
  // instead of a script error.
  const bt_race_t* race_record = find_race_info(race, pc_level_key);
  return race_record && user.is_record_present(*race_record);
}

bool set_exist(user_dat_t& user, int32_t race, bool present) {
  const bt_race_t* race_record = find_race_info(race, pc_level_key);
  // An unknown race stops here with false, before the player's data is touched.
  return race_record && user.set_record_present(*race_record, present);
}

// Copies the ids into a new list, so the record itself keeps its zeros: 0, 3 and 7 come out as 3
// and 7. It takes a set as well as a view of a map's keys.
std::vector<int32_t> without_zero(const std::ranges::range auto& races) {
  std::vector<int32_t> list(races.begin(), races.end());
  std::erase(list, 0);
  return list;
}

bool was_defeated_by(user_dat_t& user, int32_t race, int32_t victor) {
  const auto found = user.record.dead.find(race);
  // `dead` maps a race to the one that defeated it. With 5 mapped to 9, asking for 5 and 9 is
  // true, and for 5 and 8 false. A victor of 0 is refused even if 0 is what the map holds.
  return race != 0 && victor != 0 && found != user.record.dead.end() && found->second == victor;
}

void add_progress(user_methods_t& table) {
  table.add("handover", [](user_dat_t&) {});
  // The unused parameter is what ties the lambda to the class: scripts still have to call it on
  // the player's data.
  table.add("get_level_cap", [](user_dat_t&) { return get_level_cap(); });
  // The cap is worked out at each call from the level cap, so the two cannot drift apart.
  table.add("get_exp_cap", [](user_dat_t&) { return get_exp_for_level(get_level_cap()); });
  table.add("get_max_map_level", &user_dat_t::max_map_level);
  table.add("set_max_map_level", &user_dat_t::set_max_map_level);
}

void add_belongings(user_methods_t& table) {
  table.add("get_max_money", [](user_dat_t&) { return user_dat_t::max_money; });
  table.add("get_money", &user_dat_t::money);
  table.add("set_money", &user_dat_t::set_money);
  table.add("add_money", [](user_dat_t& user, optional_t delta) { return user.add_money(delta.value_or(1)); });
  // Without an id the question is put for id 0.
  table.add("get_max_item_count", [](user_dat_t&, optional_t id) { return max_item_count(id.value_or(0)); });
  table.add("items", &user_dat_t::items);
  table.add("item", &user_dat_t::item_counts);
  table.add("set_item_stock_count", &user_dat_t::set_item_stock);
  table.add("set_item_total_count", &user_dat_t::set_item_total);
  // The three names run one and the same function, so a change to it alters all of them for
  // scripts.
  for (const char* name : {"add_item_count", "add_item_stock_count", "add_item_total_count"}) {
    table.add(name, add_item_count);
  }
}

void add_party(user_methods_t& table) {
  table.add("unit", [](user_dat_t& user, int32_t race) { return user.unit_of(race); });
  table.add("const_unit",
            [](user_dat_t& user, int32_t race, optional_t level) { return user.const_unit(race, level.value_or(0)); });
  table.add("is_exist", is_exist);
  table.add("set_exist", set_exist);
  table.add("exist_units", &user_dat_t::exist_units);
  table.add("all_units", &user_dat_t::all_units);
}

void add_battle_record(user_methods_t& table) {
  // Zeros are dropped from the lists and refused by the checks below, so a race is reported as
  // dead by both or by neither.
  table.add("latest_dead_units", [](user_dat_t& user) { return without_zero(user.record.latest_dead); });
  table.add("is_latest_dead_unit",
            [](user_dat_t& user, int32_t race) { return race != 0 && user.record.latest_dead.contains(race); });
  table.add("dead_units", [](user_dat_t& user) { return without_zero(std::views::keys(user.record.dead)); });
  table.add("is_dead_unit",
            [](user_dat_t& user, int32_t race) { return race != 0 && user.record.dead.contains(race); });
  table.add("is_dead_unit_ex", was_defeated_by);
}

}  // namespace

void user_dat_t::register_methods(lua_State* state, int methods, int, int) {
  // The groups share one methods table. No name occurs in two of them, so their order does not
  // matter; a repeated name would silently replace the earlier method.
  user_methods_t table(state, methods);
  add_progress(table);
  add_belongings(table);
  add_party(table);
  add_battle_record(table);
}

}  // namespace velmo
