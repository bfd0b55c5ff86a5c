/*
 * Implements the cell tests and walks of rectangles and cell lists, and gathers the cells around a
 * point.
 */
#include "battle/territory/territory.h"

#include <algorithm>
#include <limits>

#include "battle/grid/grid.h"

namespace velmo::battle::territory {

namespace {

float bound_as_float(int32_t v) {
  return v == grid::grid_i::unset ? std::numeric_limits<float>::quiet_NaN() : static_cast<float>(v);
}

}  // namespace

bool rect_territory_t::contains(grid::grid_i c) { return x0 <= c.x && c.x <= x1 && y0 <= c.y && c.y <= y1; }

bool rect_territory_t::any_cell(const cell_visitor_t& visit) {
  if (!visit) return false;
  // The 64-bit counters can step past a bound at the top of the 32-bit range, where a 32-bit one
  // would overflow.
  for (int64_t y = y0; y <= y1; ++y) {
    for (int64_t x = x0; x <= x1; ++x) {
      if (visit({static_cast<int32_t>(x), static_cast<int32_t>(y)})) return true;
    }
  }
  return false;
}

// Bounds 4 and 5 give 4.5. Converting before subtracting lets an unset bound turn its axis into
// NaN.
grid::grid_f rect_territory_t::center() const {
  const float fx0 = bound_as_float(x0), fy0 = bound_as_float(y0);
  return {(bound_as_float(x1) - fx0) * 0.5f + fx0, (bound_as_float(y1) - fy0) * 0.5f + fy0};
}

// Sorting here is what lets `contains` use a binary search; whoever changes `cells_` later must
// keep the order.
points_territory_t::points_territory_t(std::weak_ptr<territory_t> self, std::vector<grid::grid_i> cells)
    : territory_t(std::move(self)), cells_(std::move(cells)) {
  std::stable_sort(cells_.begin(), cells_.end());
}

bool points_territory_t::contains(grid::grid_i c) { return std::binary_search(cells_.begin(), cells_.end(), c); }

bool points_territory_t::any_cell(const cell_visitor_t& visit) {
  if (!visit) return false;
  return std::any_of(cells_.begin(), cells_.end(), visit);
}

// Each row narrows with its distance from the centre: at radius 2 around (5, 5), row 4 has reach 1
// and gives x 4 to 6. Earlier contents are kept, so repeated calls can leave duplicates and
// unsorted cells.
void append_cells_within(std::vector<grid::grid_i>& cells, grid::grid_i centre, uint32_t radius) {
  const grid::grid_state_t& grid = grid::grid_state();
  const int64_t r = std::min<int64_t>(radius, int64_t{grid.columns} + grid.rows);
  const int64_t top = std::max<int64_t>(0, centre.y - r), bottom = std::min<int64_t>(grid.rows - 1, centre.y + r);
  for (int64_t y = top; y <= bottom; ++y) {
    const int64_t reach = r - std::abs(y - centre.y);
    const int64_t left = std::max<int64_t>(0, centre.x - reach);
    const int64_t right = std::min<int64_t>(grid.columns - 1, centre.x + reach);
    for (int64_t x = left; x <= right; ++x) cells.push_back({static_cast<int32_t>(x), static_cast<int32_t>(y)});
  }
}

}  // namespace velmo::battle::territory
