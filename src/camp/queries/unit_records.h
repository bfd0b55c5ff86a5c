#pragma once

#include "camp/queries/records.h"

namespace gamedata {

// What the menus show of a unit of the player's data. Between battles a unit is unhurt, so its current values are
// its maximum ones.
unit_info_t player_unit_info(const velmo::unit_dat_t& unit);
unit_detail_t player_unit_detail(const velmo::unit_dat_t& unit);

/// A stored jump as the menus show it: half of it, and 9 for a unit that flies.
int32_t shown_jump(int32_t jump);

}  // namespace gamedata
