/*
 * Places a unit's figure at once, by yaw alone or by cell and yaw, and syncs the unit's cell last,
 * so that it follows the figure's new place.
 */
#include "battle/staging/motion/place.h"

#include <limits>

#include "battle/grid/grid.h"
#include "battle/staging/motion/figure.h"
#include "battle/unit/unit.h"
#include "field/puppet/puppet3d.h"

namespace velmo::battle::motion {

constexpr int32_t keep_facing = -1;

void turn_t::act(unit::unit_t& user, const pointer_t&) {
  if (const auto figure = figure_of(user)) figure->set_yaw(yaw_of_facing(direction_));
  user.sync_cell();
}

// The pointer is dereferenced here, so it must not be null.
repos_t::repos_t(const std::shared_ptr<unit::unit_t>& user, grid::grid_i cell, int32_t direction)
    : repos_t(*user, cell, direction) {}

void repos_t::act(unit::unit_t& user, const pointer_t&) {
  if (const auto figure = figure_of(user)) {
    // The height is the unit's hover height above the cell.
    figure->set_position(cell_to_world_raised(cell_, user.hover_height, std::numeric_limits<float>::quiet_NaN()));
    if (direction_ != keep_facing) figure->set_yaw(yaw_of_facing(direction_));
  }
  user.sync_cell();
}

}  // namespace velmo::battle::motion
