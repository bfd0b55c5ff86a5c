#pragma once

#include <cstdint>
#include <span>

#include "gamedata/stats/stat_block.h"

namespace velmo {

namespace race_flag {
constexpr uint32_t main = 0x1;       ///< A party character: it gains experience, and the user data keeps its unit.
constexpr uint32_t obscurity = 0x2;  ///< One of many. It has no id of its own in battle and never speaks.
constexpr uint32_t healed_by_reversal = 0x4;  ///< Attacks of the mode `reversal` heal it.
constexpr uint32_t immobile_object = 0x8;
constexpr uint32_t present_by_default = 0x100;
constexpr uint32_t fixed_size = 0x400;  ///< Is not enlarged when the difficulty scales it.
}  // namespace race_flag

/// What it costs to call a unit into battle.
struct summon_cost_t {
  int32_t miasma = 0;
  int32_t money = 0;
};

/// A record of "btRace": one kind of character, from one level on.
struct bt_race_t {
  int32_t race_id;
  int32_t level_key;
  int32_t initial_level;
  int32_t element;
  float anger_scale;  ///< In percent.
  move_power_t base_move;
  stat_block_t status_base;
  stat_block_t status_growth;  ///< For each level above the first, as a fraction of the base.
  stat_block_t status_add;
  float summon_miasma_base;
  float summon_miasma_per_level;
  float summon_money_base;
  float summon_money_per_level;
  int32_t file_index;
  uint32_t flags;

  bool is_main() const { return flags & race_flag::main; }
  bool is_obscurity() const { return flags & race_flag::obscurity; }
  bool is_present_by_default() const { return flags & race_flag::present_by_default; }

  /// The record was made for the player's side.
  bool is_for_pc() const { return level_key < 0; }

  stat_block_t status_at(int32_t level) const;
};
static_assert(sizeof(bt_race_t) == 104);

/// What calling a unit of the race at the level costs; its first value is also what the unit brings back when it is
/// sent back.
summon_cost_t unit_miasma_reward(const bt_race_t& race, int32_t level);

/// The level that selects a race's record for the player's side.
constexpr int32_t pc_level_key = -1;

/// The record that applies at the level, or else the race's first. Null for an unknown race.
const bt_race_t* find_race_info(int32_t race_id, int32_t level);

std::span<const bt_race_t> load_bt_race();
void unload_bt_race();

}  // namespace velmo
