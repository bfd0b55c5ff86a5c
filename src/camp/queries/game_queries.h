#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/object/hook.h"

// What the camp screens ask of the party and of the tables, whether or not a battle runs. Until the queries are built
// they go through these hooks, which app/wiring.cpp fills; unset, they answer zeros and empty records.

namespace gamedata {

/// An item's counts as the camp sees them, in this order.
struct item_stock_t {
  int32_t item_id = 0;
  int32_t stock = 0;  ///< In the storage bag.
  int32_t total = 0;  ///< Stored and carried.
};

/// What the camp menus know of a unit.
struct unit_info_t {
  static constexpr int32_t flies_flag = 1 << 30;

  int32_t unit_id = 0;
  int32_t race_id = 0;
  int32_t flags = 0;
  int32_t base_element = 0;
  int32_t element = 0;  ///< In effect.
  int32_t skill_items[3] = {};
  int32_t cocoon = -1;  ///< -1 outside a cocoon.
  int32_t tired = 0;
  int32_t level = 0;
  int32_t shown_level = 0;
  int32_t base_level = 0;
  int32_t reserved[2] = {};
  std::string name;
  std::string full_name;
};

/// A unit's info with its values. Moves and jumps are as shown: a jump is half the stored one.
struct unit_detail_t {
  struct condition_t {
    int32_t number = 0;  ///< 1 to 22.
    int32_t count = 0;
  };

  unit_info_t info;
  int32_t exp = 0, next_exp = 0;
  std::vector<condition_t> conditions;
  int32_t hp_base = 0, hp = 0, hp_max_base = 0, hp_max = 0;
  int32_t sp_base = 0, sp = 0, sp_max_base = 0, sp_max = 0;
  int32_t anger_base = 0, anger = 0, anger_max_base = 0, anger_max = 0;
  int32_t attack_base = 0, attack = 0, mind_base = 0, mind = 0;
  int32_t ground_move_base = 0, ground_move = 0, water_move_base = 0, water_move = 0;
  int32_t jump_base = 0, jump = 0;
  int32_t ability = 0;
};

struct skill_range_t {
  bool found = false;
  int32_t min_range = 0;
  int32_t max_range = 0;
  int32_t area = 1;
};

}  // namespace gamedata

struct CampQueryHooks {
  Hook<int32_t()> GetMoney;
  Hook<void(int64_t delta)> AddMoney;  ///< Keeps the money within 0 to 999999.
  Hook<gamedata::item_stock_t(int32_t item_id)> GetItemStock;
  Hook<void(int32_t item_id, int64_t delta)> AddStock;  ///< Limited to the item's capacity.
  Hook<std::vector<gamedata::item_stock_t>()> GetItemList;
  Hook<std::vector<int32_t>(int32_t filter)> GetUnits;
  Hook<gamedata::unit_info_t(int32_t unit_id)> GetUnitInfo;
  Hook<gamedata::unit_detail_t(int32_t unit_id)> GetUnitDetail;
  Hook<gamedata::skill_range_t(int32_t skill_id)> GetSkillRange;
  Hook<int32_t(int32_t skill_id, int32_t fallback)> GetSkillElement;
  Hook<std::string(int32_t skill_id)> GetSkillPowerText;
  Hook<int32_t(int32_t item_id, int32_t unit_id)> GetItemCost;
};

inline CampQueryHooks CampQueries;

inline int32_t GameData_GetMoney() { return CampQueries.GetMoney(); }
inline void GameData_AddMoney(int64_t delta) { CampQueries.AddMoney(delta); }
inline void GameData_AddStock(int32_t item_id, int64_t delta) { CampQueries.AddStock(item_id, delta); }
inline std::vector<gamedata::item_stock_t> GameData_GetItemList() { return CampQueries.GetItemList(); }
inline std::vector<int32_t> GameData_GetUnits(int32_t filter) { return CampQueries.GetUnits(filter); }
inline gamedata::unit_info_t GameData_GetUnitInfo(int32_t unit_id) { return CampQueries.GetUnitInfo(unit_id); }
inline gamedata::unit_detail_t GameData_GetUnitDetail(int32_t unit_id) { return CampQueries.GetUnitDetail(unit_id); }
inline int32_t GameData_GetItemCost(int32_t item_id, int32_t unit_id) {
  return CampQueries.GetItemCost(item_id, unit_id);
}

namespace gamedata {
inline item_stock_t get_item_stock(int32_t item_id) { return CampQueries.GetItemStock(item_id); }
inline skill_range_t get_skill_range(int32_t skill_id) { return CampQueries.GetSkillRange(skill_id); }
inline int32_t get_skill_element(int32_t skill_id, int32_t fallback) {
  return CampQueries.GetSkillElement(skill_id, fallback);
}
inline std::string get_skill_power_text(int32_t skill_id) { return CampQueries.GetSkillPowerText(skill_id); }
}  // namespace gamedata
