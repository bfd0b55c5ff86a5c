#pragma once

#include <cstdint>
#include <span>

namespace velmo {

/// Any other number is a kind of goods.
enum class item_kind_t : int32_t { equipment = 1, skill = 2, supplies = 3 };

/// A record of "btItem".
struct bt_item_t {
  static constexpr uint32_t unique_flag = 0x1;

  int32_t item_id;
  item_kind_t kind;
  int32_t sell_price;
  int32_t buy_price;
  int32_t file_index;  ///< Lists of items are shown in this order.
  uint32_t flags;
  int32_t icon;

  bool is_unique() const { return flags & unique_flag; }
};
static_assert(sizeof(bt_item_t) == 28);

/// Null for an unknown id.
const bt_item_t* find_item_info(int32_t item_id);

std::span<const bt_item_t> load_bt_item();
void unload_bt_item();

}  // namespace velmo
