#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "battle/system/system.h"
#include "vlib/random/choice_bags.h"

namespace velmo::battle {

/// A list of table records that draws one in proportion to its weight.
struct weighted_records_t {
  void add(const system_t::record_choice_t& choice, int32_t weight);
  /// None while the list is empty.
  std::optional<system_t::record_choice_t> draw();

  std::vector<system_t::record_choice_t> choices;
  choice_bags_t bag;  ///< Of indices into `choices`, plus one.
};

/// The enemy's reinforcements by the terrain of the place where they come in: 1 ground, 2 water, 4 flyers only.
struct reinforcement_pools_t {
  std::map<int32_t, weighted_records_t> by_terrain_class;
};

/// A weight of the stage as the whole number that a weighted list takes: round(weight x 1000), half up. None for a
/// weight that is not above 0 or is too large for a list to hold.
std::optional<int32_t> list_weight(double weight);
/// Above 0, but more than a list can hold.
bool is_weight_too_large(double weight);

/// The flags that an enemy takes when the stage places it or it comes in as a reinforcement: the difficulty's say on
/// special units, and in a variant battle the roll for a random one unless the stage forbids it.
uint32_t enemy_flags(const system_t& system, uint32_t flags);

}  // namespace velmo::battle
