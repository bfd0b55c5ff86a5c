#include "battle/system/system.h"

namespace velmo::battle {

void system_t::update_grid_lines() {}

}  // namespace velmo::battle
