#pragma once

#include <cstdint>
#include <memory>

#include "vlib/random/shuffle_bag.h"

namespace velmo::battle::territory {

/// The stage's roll that marks owned hotspots at a turn end: how many to mark, 0, 1 or 2, by the turn and two chances,
/// which the difficulty raises.
struct marking_roll_t {
  /// What the stage command sets. A second chance above 0 makes its bag, one of 0 or less drops it.
  void set(int32_t first, int32_t last, double a, double b);

  /// With the battle's half-turn count.
  int32_t roll(uint32_t half_turns);

  double chance_a = 0;
  double chance_b = 0;
  probability_bags_t bag_a;
  std::unique_ptr<probability_bags_t> bag_b;
  int32_t first_turn = 0;
  int32_t last_turn = 0;
  int32_t turn_offset = 0;  ///< Moved by the enemy's reinforcements.
};

}  // namespace velmo::battle::territory
