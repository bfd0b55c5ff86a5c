/*
 * Answers from the table and the configuration what a level takes and how high levels go, and
 * scales a defeat's experience by the difference in levels.
 */
#include "gamedata/tables/experience.h"

#include <algorithm>
#include <cmath>

#include "base/files/file_access.h"
#include "gamedata/config/config.h"
#include "gamedata/stats/saturating.h"
#include "gamedata/tables/record_table.h"
#include "platform/math/convert.h"

namespace velmo {
namespace {

record_table_t<bt_exp_t, &bt_exp_t::level> levels("btExp");

int32_t configured_level_cap() {
  constexpr int32_t default_cap = 100;
  // The result is kept even when nothing was found, so the search is not repeated.
  if (!expansion_found) expansion_found = FindFile("append.pak").has_value();
  return get_config_int(*expansion_found ? config_id::expanded_level_cap : config_id::level_cap, default_cap);
}

}  // namespace

int32_t get_exp_for_level(int32_t level) {
  const auto table = load_bt_exp();
  // An empty table counts as starting at level 1: level 0 is below it, level 1 already beyond.
  if (level < (table.empty() ? 1 : table.front().level)) return exp_below_table;
  if (table.empty() || level > table.back().level) return exp_beyond_table;
  return find_exp_info(level).total_exp;
}

const bt_exp_t& find_exp_info(int32_t level) {
  static constexpr bt_exp_t nothing{};
  const auto table = load_bt_exp();
  if (table.empty()) return nothing;
  // With records for 5 and 10, level 7 gives the one for 10.
  const auto found = std::ranges::lower_bound(table, level, {}, &bt_exp_t::level);
  return found != table.end() ? *found : table.back();
}

int32_t get_level_cap() {
  const int32_t cap = configured_level_cap();
  const auto table = load_bt_exp();
  return table.empty() ? cap : std::min(cap, table.back().level);
}

int32_t scale_defeat_exp(int32_t exp, int32_t defeated_level, int32_t victor_level) {
  constexpr int32_t widest_gap = 5;
  // Widening before the minus keeps the lowest int32_t from overflowing. Levels 12 and 4 give 8,
  // cut to 5.
  const int32_t gap = std::clamp(saturating_add(defeated_level, -int64_t{victor_level}), -widest_gap, widest_gap);
  // The gap is an offset to the config id, so the factors lie on both sides of it; a gap of 0
  // reads none.
  const double factor = gap == 0 ? 1.0 : get_config_float(config_id::exp_factor_by_level_gap + gap, 1);
  return std::max(0, math::saturate(std::nearbyint(exp * factor)));
}

std::span<const bt_exp_t> load_bt_exp() { return levels.records(); }

void unload_bt_exp() { levels.reset(); }

}  // namespace velmo
