#pragma once

#include <cstdint>
#include <vector>

#include "battle/system/system.h"
#include "vlib/random/choice_bags.h"

namespace velmo::battle {

/// The units that a summon may call, as the stage listed them.
struct summon_pool_t {
  std::vector<system_t::candidate_t> entries;
  /// Draws an index into `choices`, plus one; 0 when empty.
  choice_bags_t bag;
  std::vector<system_t::record_choice_t> choices;
  /// Drawn earlier for a cell that they did not fit, tried first next time.
  std::vector<system_t::record_choice_t> set_aside;
};

}  // namespace velmo::battle
