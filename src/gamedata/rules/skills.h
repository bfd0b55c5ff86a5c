#pragma once

#include <cstdint>
#include <limits>
#include <span>

#include "gamedata/stats/stat_block.h"

namespace velmo {

namespace skill_flag {
constexpr uint32_t contact = 0x2;           ///< Runs the actor's transfer passives and the target's answering ones.
constexpr uint32_t height_advantage = 0x4;  ///< The actor's `likehigh_t` passives count.
constexpr uint32_t basic = 0x8;             ///< A plain attack: menus hide it, and it can be dodged and retorted.
constexpr uint32_t targets_allies = 0x10;
constexpr uint32_t targets_opponents = 0x20;
constexpr uint32_t targets_cells = 0x80;  ///< Is aimed at a place, whoever stands there. Nobody can cover against it.
constexpr uint32_t random_targets = 0x10000;

// When the automatic opponent thinks the skill worth using on a target.
constexpr uint32_t if_target_can_attack = 0x200000;
constexpr uint32_t if_target_is_threatened = 0x400000;
constexpr uint32_t usage_negated = 0x800000;

constexpr uint32_t ignores_distance = 0x2000000;  ///< In the automatic opponent's choice of a cell.

// With one flag of each pair, the cost is a percentage of that value.
constexpr uint32_t cost_of_hp = 0x10000000;
constexpr uint32_t cost_of_mp = 0x20000000;
constexpr uint32_t cost_of_current = 0x40000000;
constexpr uint32_t cost_of_maximum = 0x80000000;
}  // namespace skill_flag

/// A record of "btSkill". What the skill does is in "btActive".
struct skill_record_t {
  static constexpr int32_t no_height_min = std::numeric_limits<int32_t>::min();
  static constexpr int32_t no_height_max = std::numeric_limits<int32_t>::max();

  int32_t id;
  int32_t motion;      ///< The motion that a use plays, by its number in "btMotion"; 0 for none.
  int32_t element;     ///< May be `own_element`.
  float cost;          ///< See `compute_rate_amount`.
  float exp_base;      ///< Experience for each use,
  float exp_rate;      ///< and on top this share of the span of the user's level.
  int32_t height_min;  ///< How far above the actor a target may be, in height levels.
  int32_t height_max;
  int32_t reach;  ///< The bound of the cells that can be aimed at. The battle builds those of -1 to -4 itself.
  int32_t area;   ///< The bound of the cells that are affected around the one aimed at.
  int32_t reserved_40;
  int32_t index;  ///< The place in the file, by which lists of skills are ordered.
  uint32_t flags;

  bool has(uint32_t any_of_flags) const { return flags & any_of_flags; }
};
static_assert(sizeof(skill_record_t) == 52);

/// Null for an unknown id.
const skill_record_t* find_skill(int32_t id);

/// What one use costs: nothing, or at least 1. Without a user a percentage counts as a plain amount.
int32_t compute_rate_amount(const skill_record_t& skill, const has_vital_t* user = nullptr);

std::span<const skill_record_t> get_skill_table();
void unload_skill_table();

}  // namespace velmo
