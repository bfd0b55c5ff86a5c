/*
 * Converts between whole cells, positions in cell units and world points, with NaN standing for an
 * unset coordinate.
 */
#include "battle/staging/cell_points.h"

#include <cmath>
#include <limits>

#include "battle/grid/grid.h"

namespace velmo::battle {
namespace {

float coordinate(int32_t c) {
  return c == grid::grid_i::unset ? std::numeric_limits<float>::quiet_NaN() : static_cast<float>(c);
}

}  // namespace

int32_t check_cell_in_grid(grid::grid_f position) { return grid::is_outside(position) ? -1 : 0; }

grid::grid_f cell_to_vec2(grid::grid_i cell) { return {coordinate(cell.x), coordinate(cell.y)}; }

math::Vector3 cell_to_world(float x, float y, float height, float default_height) {
  // The NaN passed as default shows up in ground.y where no terrain lies under the point.
  const math::Vector3 ground = grid::to_world_f({x, y}, std::numeric_limits<float>::quiet_NaN());
  return {ground.x, std::isnan(ground.y) ? default_height : height, ground.z};
}

}  // namespace velmo::battle
