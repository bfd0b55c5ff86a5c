#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <span>

namespace velmo {

/// A record of "btExp". The victory is one on a map of this level, the defeat that of a unit of this level.
/// "Scaled" units are those that the difficulty has strengthened.
struct bt_exp_t {
  int32_t level;
  int32_t total_exp;  ///< At which a unit reaches the level.
  int32_t victory_exp;
  int32_t defeat_exp;
  int32_t defeat_exp_scaled;
  int32_t victory_money;
  int32_t defeat_money;
  int32_t defeat_money_scaled;
};
static_assert(sizeof(bt_exp_t) == 32);

constexpr int32_t exp_below_table = -1;
constexpr int32_t exp_beyond_table = std::numeric_limits<int32_t>::max();

/// The experience at which a level is reached, or one of the two above.
int32_t get_exp_for_level(int32_t level);

/// The first record at or above the level, or else the last. An empty table gives a record of zeros.
const bt_exp_t& find_exp_info(int32_t level);

/// As configured, which the expansion "append.pak" may raise, but within the table.
int32_t get_level_cap();

/// Whether the expansion was found, once it was first looked for. The game looks once in a run.
inline std::optional<bool> expansion_found;

/// What a defeat's experience is worth to a victor of that level.
int32_t scale_defeat_exp(int32_t exp, int32_t defeated_level, int32_t victor_level);

std::span<const bt_exp_t> load_bt_exp();
void unload_bt_exp();

}  // namespace velmo
