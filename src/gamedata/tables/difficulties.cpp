/*
 * Picks the difficulty record for a given id or for the setting. Lookups search a list of pointers
 * to the selectable records, which is filled on demand from the table and relies on the table's
 * order by id.
 */
#include "gamedata/tables/difficulties.h"

#include <algorithm>
#include <vector>

#include "base/settings/options.h"
#include "gamedata/tables/record_table.h"
#include "gamedata/text/text_table.h"

namespace velmo {
namespace {

record_table_t<bt_difficulty_t, &bt_difficulty_t::id> difficulties("btDifficulty");
std::vector<const bt_difficulty_t*> selectable;

std::span<const bt_difficulty_t* const> selectable_records() {
  if (selectable.empty()) {
    for (const bt_difficulty_t& record : load_bt_difficulty()) {
      if (record.is_selectable()) selectable.push_back(&record);
    }
  }
  return selectable;
}

const bt_difficulty_t& neutral_difficulty() {
  static const bt_difficulty_t neutral = [] {
    bt_difficulty_t record{};
    // Makes `is_selectable` true here too, though the record is in no table.
    record.flags = 1;
    return record;
  }();
  return neutral;
}

}  // namespace

const bt_difficulty_t& find_difficulty_info(int32_t id) {
  const auto records = selectable_records();
  if (records.empty()) return neutral_difficulty();
  // Below 1 the search goes upward: with ids -3 and -1, -2 gives -1.
  if (id < 1) {
    const auto at_least = std::ranges::lower_bound(records, id, {}, &bt_difficulty_t::id);
    return at_least != records.end() ? **at_least : *records.back();
  }
  // From 1 on it goes downward: with ids 1, 2 and 4, 3 gives 2.
  const auto above = std::ranges::upper_bound(records, id, {}, &bt_difficulty_t::id);
  return above != records.begin() ? **(above - 1) : *records.front();
}

const bt_difficulty_t& current_difficulty_info() { return find_difficulty_info(BattleDifficulty); }

std::map<int32_t, basic_string_t> list_difficulties() {
  std::map<int32_t, basic_string_t> names;
  for (const bt_difficulty_t* record : selectable_records()) {
    if (const basic_string_t* name = find_text(text_group::difficulties, record->id)) names.emplace(record->id, *name);
  }
  return names;
}

std::span<const bt_difficulty_t> load_bt_difficulty() { return difficulties.records(); }

void unload_bt_difficulty() {
  // These pointers lead into the table's records, so they must go when the records do.
  selectable.clear();
  difficulties.reset();
}

}  // namespace velmo
