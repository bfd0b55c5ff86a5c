/*
 * Looks up items by id in a table loaded on demand.
 */
#include "gamedata/tables/items.h"

#include "gamedata/tables/record_table.h"

namespace velmo {
namespace {

// Sorting by `item_id` loses the file's order, so `file_index` keeps each record's place in it.
record_table_t<bt_item_t, &bt_item_t::item_id, &bt_item_t::file_index> items("btItem");

}  // namespace

const bt_item_t* find_item_info(int32_t item_id) { return items.find(item_id); }

std::span<const bt_item_t> load_bt_item() { return items.records(); }

void unload_bt_item() { items.reset(); }

}  // namespace velmo
