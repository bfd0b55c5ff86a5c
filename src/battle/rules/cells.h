#pragma once

#include <cstdint>

#include "battle/grid/grid.h"

namespace velmo::grid {

/// -1 for a cell outside the grid, else 0.
inline int32_t cell_bounds_code(grid_i c) { return is_inside(c) ? 0 : -1; }

/// x + y × width inside the grid, else -1.
inline int64_t cell_index(grid_i c) { return is_inside(c) ? static_cast<int64_t>(index_of(c)) : -1; }

}  // namespace velmo::grid
