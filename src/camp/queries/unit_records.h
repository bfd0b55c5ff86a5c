#pragma once

#include <cstdint>
#include <span>

#include "camp/queries/records.h"

namespace gamedata {

// What the menus show of a unit of the player's data. Between battles a unit is unhurt, so its current values are
// its maximum ones.
unit_info_t player_unit_info(const velmo::unit_dat_t& unit);
unit_detail_t player_unit_detail(const velmo::unit_dat_t& unit);

/// The skill sheets among the carried items, in carrying order, as many as the capacity allows and at most three.
void fill_skill_items(std::span<const int32_t> items, int32_t capacity, unit_info_t& info);

/// A stored jump as the menus show it: half of it, and 9 for a unit that flies.
int32_t shown_jump(int32_t jump);

}  // namespace gamedata
