#pragma once

#include <cstdint>

#include "gamedata/grid/cell.h"
#include "gamedata/stats/stat_block.h"

// What the search and the choice of a path agree on about one step.
namespace velmo::grid {

/// Between two height levels; beyond every jump when either cell has no height.
int64_t level_difference(int32_t a, int32_t b);

/// Whether a step over that difference is in reach. Only a flyer reaches every cell, also one without height: a jump
/// that a bonus lifts to the largest number still stops at a cell without height.
bool climbable(const move_power_t& move, int64_t difference, int32_t capacity);

/// The jump of a unit whose water range is larger than its ground range, over one step.
int32_t step_jump(const move_power_t& move, grid_i from, grid_i to);

}  // namespace velmo::grid
