#pragma once

#include <cstdint>

#include "gamedata/grid/cell.h"
#include "platform/math/vector.h"

// Between cells, positions in cell units and the world, as the staging and its callers use them.
namespace velmo::battle {

/// 0 when the cell that holds the position lies inside the grid, -1 otherwise (unset and negative ones too).
int32_t check_cell_in_grid(grid::grid_f position);

/// The cell's coordinates as a position; unset ones become NaN.
grid::grid_f cell_to_vec2(grid::grid_i cell);

/// The world point of a position in cell units, `height` high where terrain lies under it and `default_height` where
/// none does. The terrain's own height only tells which.
math::Vector3 cell_to_world(float x, float y, float height, float default_height);

}  // namespace velmo::battle
