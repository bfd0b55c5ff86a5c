#pragma once

#include <cstdint>

namespace velmo {

/// How many of one item the player has. The total is the sum of the other two.
struct item_count_t {
  int32_t total = 0;
  int32_t stock = 0;   ///< In the storage bag.
  int32_t rental = 0;  ///< Carried by units.

  bool operator==(const item_count_t&) const = default;
};

/// 1 of a unique item, and 999 of any other.
int32_t max_item_count(int32_t id);

/// Puts items into the bag or takes them out, and answers by how many the counts really changed. Carried items are
/// never taken. A total that is above the limit may stay there, but cannot grow.
int32_t adjust_item_count(int32_t id, item_count_t& counts, int64_t delta);

}  // namespace velmo
