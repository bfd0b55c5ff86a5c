#pragma once

#include <cstdint>
#include <vector>

#include "battle/grid/grid.h"
#include "gamedata/stats/stat_block.h"

/// Where a unit can go and by which way. A search spends one budget that serves both of a unit's ranges: with ground
/// range A and water range B, a ground step costs B and a water step A, out of A x B, so that a unit takes A steps on
/// ground, B in water, or any mix that fits. Each step may climb or drop at most the unit's jump in height levels.
namespace velmo::grid {

/// Flags of a reached cell.
namespace reach_flag {
inline constexpr int32_t zone_adjacent = 1;   ///< A unit of another side stands next to it, so the move stops here.
inline constexpr int32_t costly_terrain = 2;  ///< Of the terrain on which the unit has the smaller range.
inline constexpr int32_t occupied = 4;        ///< A unit stands on it.
}  // namespace reach_flag

struct reach_t {
  int32_t steps = -1;  ///< On the best way found; -1 for a cell not reached, 0 for the start.
  int32_t flags = 0;

  bool reached() const { return steps != -1; }
  bool operator==(const reach_t&) const = default;
};

struct grid_search_result_t {
  std::vector<reach_t> cells;  ///< One a cell, indexed like the grid's.
  grid_i start;
  int32_t max_steps = 0;  ///< The most steps recorded.
  move_power_t move;
  bool pass_through = false;  ///< Other units neither held the mover up nor blocked it.
  bool unlimited = false;     ///< The budget did not apply.

  /// Every reached cell, row by row.
  std::vector<grid_i> reachable_cells() const;
  /// The reached cells that a move may end on: those free of units, and the start.
  std::vector<grid_i> vacant_cells(const unit_map_t& occupancy) const;

  const reach_t* at(grid_i c) const;
};

/// Searches from the start over the current grid. A start outside the grid reaches nothing.
grid_search_result_t grid_search(const unit_map_t& occupancy, grid_i start, const move_power_t& move, bool pass_through,
                                 bool unlimited);

/// One way from the search's start to a reached cell, both included: of all the ways with the least penalty, one at
/// random by a step of the shared generator. Empty for a target outside or not reached.
std::vector<grid_i> find_path(const grid_search_result_t& result, grid_i target);

/// Whether a unit may stand on a cell of that terrain at all.
bool cell_allows_move_type(const move_power_t& move, int32_t terrain_type);

/// The jump of a step between two terrains: steps into or out of water get the configured bonus.
int32_t jump_between_types(const move_power_t& move, int32_t from_type, int32_t to_type);
int32_t jump_between_cells(const move_power_t& move, grid_i from, grid_i to);
/// The jump of a unit that stands on the cell.
int32_t jump_at_cell(const move_power_t& move, grid_i c);

/// The ground at a cell's centre in quarter levels above the base height; unset where the cell has no ground.
int32_t height_level(grid_i c);

}  // namespace velmo::grid
