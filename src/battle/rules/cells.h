#pragma once

#include <array>
#include <cstdint>

#include "battle/grid/grid.h"

namespace velmo::grid {

/// -1 for a cell outside the grid, else 0.
inline int32_t cell_bounds_code(grid_i c) { return is_inside(c) ? 0 : -1; }

/// x + y × width inside the grid, else -1.
inline int64_t cell_index(grid_i c) { return is_inside(c) ? static_cast<int64_t>(index_of(c)) : -1; }

/// The square of the straight distance between two cells.
inline int64_t squared_distance(grid_i a, grid_i b) {
  const int64_t dx = int64_t{a.x} - b.x;
  const int64_t dy = int64_t{a.y} - b.y;
  return dx * dx + dy * dy;
}

/// Where a push from `pusher` sends whoever stands on the cell: the neighbour farthest from the pusher, the first of
/// equals in the order (x, y - 1), (x - 1, y), (x, y + 1), (x + 1, y).
inline grid_i push_destination(grid_i cell, grid_i pusher) {
  constexpr std::array<grid_i, 4> steps{{{0, -1}, {-1, 0}, {0, 1}, {1, 0}}};
  grid_i best = cell + steps[0];
  for (const grid_i step : steps) {
    const grid_i next = cell + step;
    if (squared_distance(next, pusher) > squared_distance(best, pusher)) best = next;
  }
  return best;
}

}  // namespace velmo::grid
