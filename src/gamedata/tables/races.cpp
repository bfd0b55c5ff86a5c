/*
 * Finds the race record for a level and works out a unit's status and summoning cost from it.
 */
#include "gamedata/tables/races.h"

#include <algorithm>

#include "gamedata/tables/record_table.h"
#include "platform/math/convert.h"

namespace velmo {
namespace {

record_table_t<bt_race_t, &bt_race_t::race_id, &bt_race_t::file_index> races("btRace");

/// They are counted in 16 bits.
float levels_gained(int32_t level) { return static_cast<int16_t>(int64_t{level} - 1); }

int32_t cost_at(int32_t level, float base, float per_level) {
  // Only two zeros make it free; otherwise the cost is at least 1. A base of 10 with 1.5 per level
  // gives 10 + 4.5 + 0.5 = 15 at level 4.
  if (base == 0 && per_level == 0) return 0;
  return std::max(1, math::saturate(base + levels_gained(level) * per_level + 0.5f));
}

}  // namespace

stat_block_t bt_race_t::status_at(int32_t level) const {
  // At level 11, a base of 100, a growth of 0.1 and an addition of 5 give 100 + 100 + 5 = 205.
  return status_base * status_growth * levels_gained(level) + status_base + status_add;
}

summon_cost_t unit_miasma_reward(const bt_race_t& race, int32_t level) {
  return {cost_at(level, race.summon_miasma_base, race.summon_miasma_per_level),
          cost_at(level, race.summon_money_base, race.summon_money_per_level)};
}

const bt_race_t* find_race_info(int32_t race_id, int32_t level) { return races.find_at_level(race_id, level); }

std::span<const bt_race_t> load_bt_race() { return races.records(); }

void unload_bt_race() { races.reset(); }

}  // namespace velmo
