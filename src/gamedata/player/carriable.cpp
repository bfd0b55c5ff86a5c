#include "gamedata/player/carriable.h"

#include <algorithm>
#include <limits>

#include "gamedata/player/user_dat.h"
#include "gamedata/stats/saturating.h"
#include "gamedata/tables/items.h"

namespace velmo {

carriable_t::carriable_t(std::shared_ptr<user_dat_t> owner, std::vector<int32_t> items)
    : user_data_holder_t(std::move(owner)), items_(std::move(items)) {}

bool carriable_t::carry_item(int32_t id) {
  if (id == 0 || std::ssize(items_) >= capacity() || owner().item_counts(id).stock <= 0) return false;
  const change_scope_t scope(*this);
  items_.push_back(id);
  item_count_t& counts = owner().item_entry(id);
  --counts.stock;
  counts.rental = saturating_add(counts.rental, 1);
  mark_changed();
  return true;
}

void carriable_t::sort_items() {
  std::ranges::stable_sort(items_, {}, [](int32_t id) {
    const bt_item_t* item = find_item_info(id);
    return item ? item->file_index : std::numeric_limits<int32_t>::max();
  });
}

int32_t carriable_t::last_index_of(int32_t id) const {
  return static_cast<int32_t>(items_.rend() - std::find(items_.rbegin(), items_.rend(), id)) - 1;
}

bool carriable_t::release(int32_t index, fate_t fate) {
  if (index < 0 || index >= std::ssize(items_)) return false;
  const change_scope_t scope(*this);
  item_count_t& counts = owner().item_entry(items_[index]);
  counts.rental = saturating_add(counts.rental, -1);
  if (fate == fate_t::returned) {
    counts.stock = saturating_add(counts.stock, 1);
  } else {
    counts.total = saturating_add(counts.total, -1);
  }
  items_.erase(items_.begin() + index);
  mark_changed();
  return true;
}

bool carriable_t::release_all(fate_t fate) {
  const change_scope_t scope(*this);
  while (!items_.empty()) release(0, fate);
  return true;
}

}  // namespace velmo
