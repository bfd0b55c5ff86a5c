#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "camp/queries/records.h"
#include "gamedata/player/user_dat.h"

/// The questions that the camp and a few script functions ask about units, items, skills and money. During a battle
/// they go to its units (`RunningBattleHook`); otherwise to the player's data and the tables. An unknown unit gives 0,
/// false, an empty list or a record of zeros, and nothing is logged for it.
namespace gamedata {

/// Pairs of bits of a unit filter. Of a pair given as 0, both values are selected.
namespace unit_filter {
constexpr int32_t main = 1 << 0;
constexpr int32_t not_main = 1 << 1;
constexpr int32_t not_obscure = 1 << 2;
constexpr int32_t obscure = 1 << 3;
constexpr int32_t present = 1 << 4;
constexpr int32_t absent = 1 << 5;
constexpr int32_t players_side = 1 << 8;
constexpr int32_t other_side = 1 << 9;
constexpr int32_t player_not_main = 1 << 10;
constexpr int32_t not_player_not_main = 1 << 11;
constexpr int32_t in_battle = 1 << 12;
constexpr int32_t outside_battle = 1 << 13;

/// Sets both bits of every pair that is 0.
int32_t complete(int32_t filter);
}  // namespace unit_filter

std::shared_ptr<velmo::user_dat_t> user();
velmo::user_dat_t* user_ptr();

unit_ref_t get_unit(int32_t unit_id);
std::vector<int32_t> GetUnits(int32_t filter);
appearance_t get_unit_appearance(int32_t unit_id);

skill_range_t get_skill_range(int32_t skill_id);
/// The default stands for the element of the skill's user.
int32_t get_skill_element(int32_t skill_id, int32_t fallback);
std::string get_skill_power_text(int32_t skill_id);
int32_t get_skill_cost(int32_t skill_id, int32_t unit_id);

/// False outside the player's command phase of a battle; without a battle the port logs that none is started.
bool select_unit(int32_t unit_id);

/// Within 0 to 999999.
void set_money(int64_t amount);

/// In the order of "btItem"; items that it lacks come first.
std::vector<item_stock_t> get_item_list();
item_stock_t get_item_stock(int32_t item_id);
/// Answers the new stock, which the item's limit may hold below the count.
int32_t set_item_stock(int32_t item_id, int64_t count);

unit_info_t get_unit_info(int32_t unit_id);
unit_detail_t get_unit_detail(int32_t unit_id);
/// Without the skills that menus hide.
std::vector<int32_t> get_unit_skills(int32_t unit_id);
/// A level of 0 means the unit's own.
summon_price_t get_summon_cost(int32_t unit_id, int32_t level);

int32_t get_level(int32_t unit_id);
int32_t get_fix_level(int32_t unit_id);
/// Only of a main unit of the player's data; answers its base level.
int32_t set_level(int32_t unit_id, int32_t level);
bool set_fix_level(int32_t unit_id, int32_t level);
bool has_unit(int32_t unit_id);

bool carry_item(int32_t unit_id, int32_t item_id);
/// Returns the last one of that id.
bool return_item(int32_t unit_id, int32_t item_id);
/// How many items a main unit carries.
int32_t get_carry_limit();
int32_t count_carried(int32_t unit_id);
std::vector<int32_t> get_carried_items(int32_t unit_id);

}  // namespace gamedata
