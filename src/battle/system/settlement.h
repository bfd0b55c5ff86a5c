#pragma once

#include <cstdint>
#include <map>

namespace velmo::battle {

/// What the settlement counts during the battle and what it hands out at its end.
struct settlement_t {
  /// Counts by item id.
  using item_tally_t = std::map<int32_t, int32_t>;

  /// What one party unit got from a victory.
  struct victory_entry_t {
    int32_t unit_id = 0;
    int32_t level_before = 0;
    int32_t level_after = 0;
    int32_t exp_gained = 0;
  };

  /// What the last settlement handed out, for the close phase to show.
  struct result_t {
    int32_t money_pool = 0;  ///< The money of the defeated enemies.
    int32_t money_gained = 0;
    int32_t money_after = 0;
    std::map<int32_t, victory_entry_t> victory;  ///< By unit id.
    item_tally_t other;
    item_tally_t loot;
  };

  /// Experience earned by units that are not of the party.
  int32_t exp_pool = 0;
  /// Equipment that party units still hold, their other items, and equipment from the party that enemies carried.
  item_tally_t held, other, loot;
  result_t result;
};

}  // namespace velmo::battle
