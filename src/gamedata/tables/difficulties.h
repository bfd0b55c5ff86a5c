#pragma once

#include <cstdint>
#include <map>
#include <span>

#include "gamedata/stats/stat_block.h"
#include "vlib/text/basic_string.h"

namespace velmo {

/// A record of "btDifficulty". Modifiers are added to a rate of 1.
struct bt_difficulty_t {
  static constexpr uint32_t selectable_flags = 0x1 | 0x4;  ///< Either will do.

  int32_t id;
  float player_attack_modifier;  ///< On damage that the player's side deals.
  float player_damage_modifier;  ///< On damage that it takes.
  float special_chance;          ///< That an enemy placed in a variant battle is a champion.
  float reserved_16;
  float hp_repair_modifier;  ///< For the player's side.
  float mp_repair_modifier;

  // Factors on the status of the units that the difficulty scales. A champion's come before an elite's.
  stat_block_t ordinary_factors;
  stat_block_t elite_factors;
  stat_block_t champion_factors;

  float reserved_76;
  float reinforcement_special_chance;  ///< That an enemy who appears later is a champion.
  uint32_t flags;

  bool is_selectable() const { return flags & selectable_flags; }

  // The two damage modifiers also raise the chances of marking a first and a second hotspot.
  float first_marking_bonus() const { return player_attack_modifier; }
  float second_marking_bonus() const { return player_damage_modifier; }
};
static_assert(sizeof(bt_difficulty_t) == 88);

/// The selectable record of that id, or else the next one on the way to id 0, or else the nearest there is. When none
/// is selectable, a record of zeros. The reference lasts until a battle ends.
const bt_difficulty_t& find_difficulty_info(int32_t id);

/// The record for the setting "BattleDifficulty".
const bt_difficulty_t& current_difficulty_info();

/// The names of the selectable difficulties by id. One without a name is left out.
std::map<int32_t, basic_string_t> list_difficulties();

std::span<const bt_difficulty_t> load_bt_difficulty();
void unload_bt_difficulty();

}  // namespace velmo
