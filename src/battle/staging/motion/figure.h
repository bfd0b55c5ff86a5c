#pragma once

#include <memory>

#include "gamedata/grid/cell.h"
#include "platform/math/vector.h"

namespace velmo::puppet {
class puppet3d_t;
}

namespace velmo::battle::unit {
class unit_t;
class puppet_t;
}  // namespace velmo::battle::unit

/// What the motion nodes share about a unit's figure on the grid. Positions in cell units have the cell centres at
/// whole values; heights are world heights.
namespace velmo::battle::motion {

/// The figure of the unit's puppet, or null.
std::shared_ptr<puppet::puppet3d_t> figure_of(const unit::unit_t& unit);
std::shared_ptr<puppet::puppet3d_t> figure_of(const unit::puppet_t& puppet);

/// A world point in cell units; NaN stays NaN.
grid::grid_f to_cell_units(math::Vector3 world);
/// The world point of a position in cell units at a height.
math::Vector3 to_world_point(grid::grid_f p, float height);
/// A cell as a position in cell units; an unset coordinate becomes NaN.
grid::grid_f cell_units_of(grid::grid_i c);

/// The yaw of a facing: north, towards smaller rows, looks along +z.
float yaw_of_facing(int32_t facing);

/// How much of the remaining way a move covers in this frame, so that it arrives exactly at `duration` even when
/// something else moved the figure meanwhile. 1 once it no longer runs.
double approach_share(double previous, double elapsed, double duration, bool running);
/// `current` moved by `share` of the way to `target`; coordinates that already agree stay as they are.
grid::grid_f approach(grid::grid_f current, grid::grid_f target, double share);
float approach(float current, float target, double share);

/// A height in quarter levels above the grid's base, rounded half to even; NaN stays NaN.
double quarter_level(float height);

/// Plays a sound effect of the staging by name at a volume.
void play_sound(const char* name, float volume);

}  // namespace velmo::battle::motion
