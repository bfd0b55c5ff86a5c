/*
 * Finds a race's unit record, either its first or the one for a level.
 */
#include "gamedata/tables/units.h"

#include "gamedata/tables/record_table.h"

namespace velmo {
namespace {

record_table_t<bt_unit_t, &bt_unit_t::race_id> units("btUnit");

}  // namespace

const bt_unit_t* find_unit_info(int32_t race_id) { return units.find(race_id); }

const bt_unit_t* find_unit_info_at(int32_t race_id, int32_t level) { return units.find_at_level(race_id, level); }

const bt_unit_t* find_unit_info_by_level(int32_t race_id, int32_t level) {
  // With level keys -3 and -1, level -1 gives the record of -3 here, but that of -1 in
  // `find_unit_info_at`.
  return level < 0 ? find_unit_info(race_id) : find_unit_info_at(race_id, level);
}

std::span<const bt_unit_t> load_bt_unit() { return units.records(); }

void unload_bt_unit() { units.reset(); }

}  // namespace velmo
