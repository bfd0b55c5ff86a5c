#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gamedata/player/unit_dat.h"

namespace velmo::battle::unit {
class unit_t;
}

// What the camp's queries answer. Every record is a plain value that the caller owns.
namespace gamedata {

/// An item's counts as the camp sees them, in this order.
struct item_stock_t {
  int32_t item_id = 0;
  int32_t stock = 0;  ///< In the storage bag.
  int32_t total = 0;  ///< Stored and carried.
};

/// What the camp menus know of a unit.
struct unit_info_t {
  static constexpr int32_t main_flag = 1 << 0;
  static constexpr int32_t not_obscure_flag = 1 << 2;
  static constexpr int32_t present_flag = 1 << 4;
  static constexpr int32_t other_side_flag = 1 << 9;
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

/// How a unit is drawn.
struct appearance_t {
  std::string figure;  ///< Empty without a record.
  bool articulated = false;
  float scale = 1;
};

struct summon_price_t {
  int32_t miasma = 0;
  int32_t money = 0;
};

/// A unit of the running battle or of the player's data; at most one is set.
struct unit_ref_t {
  std::shared_ptr<velmo::battle::unit::unit_t> battle_unit;
  velmo::unit_dat_ptr player_unit;

  explicit operator bool() const { return battle_unit || player_unit; }
};

}  // namespace gamedata
