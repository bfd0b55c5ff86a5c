#include "gamedata/player/item_count.h"

#include <algorithm>

#include "gamedata/stats/saturating.h"
#include "gamedata/tables/items.h"

namespace velmo {

int32_t max_item_count(int32_t id) {
  constexpr int32_t usual_limit = 999;
  const bt_item_t* item = find_item_info(id);
  return item && item->is_unique() ? 1 : usual_limit;
}

int32_t adjust_item_count(int32_t id, item_count_t& counts, int64_t delta) {
  const int32_t limit = std::max(counts.total, max_item_count(id));
  const int32_t total = std::max(counts.rental, std::min(limit, saturating_add(counts.total, delta)));
  const int32_t applied = saturating_add(total, -int64_t{counts.total});
  counts.total = total;
  counts.stock = saturating_add(counts.stock, applied);
  return applied;
}

}  // namespace velmo
