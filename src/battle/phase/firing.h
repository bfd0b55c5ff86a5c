#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "battle/grid/grid.h"
#include "battle/phase/phase.h"
#include "gamedata/grid/bound.h"
#include "gamedata/rules/skills.h"

namespace velmo::battle::unit {
class unit_t;
class units_t;
}  // namespace velmo::battle::unit

/// What a skill can reach from one cell, and whom it concerns. The command menus, the commanders and the automatic
/// opponent all aim through it.
///
///     const firing_record_t record(build_unit_cell_map(unit), unit, *skill, cell);
///     for (const grid::grid_i point : record.targets) hit(compute_points_both(record, point).cells);
namespace velmo::battle::phase {

/// The occupancy map for a mover of that side: 1 where one of its side stands, 2 where another stands, 0 elsewhere.
/// Only units that count (not immobile objects) and live are entered; a cell shared by two keeps the larger value.
grid::unit_map_t build_unit_cell_map(unit::units_t& units, int32_t side);
grid::unit_map_t build_unit_cell_map(const unit::unit_t& mover);

/// The cells that a search from a source cell reaches, by source.
using height_step_cache_t = std::map<grid::grid_i, std::vector<grid::grid_i>>;

/// Whether the unit may be put from the source onto the destination, as a push or a swap does: never outside the
/// grid; always from outside, for a flyer, or between cells of one height level; otherwise when an unlimited search
/// from the source over an empty map reaches the destination with the unit's movement.
bool height_step_allowed(unit::unit_t& unit, grid::grid_i destination, grid::grid_i source, height_step_cache_t& cache);

/// A skill's reach from one origin cell: its target points within the height window, every cell in reach, and the
/// units that the skill concerns there.
struct firing_record_t {
  /// An unset origin is the unit's own cell. The occupancy map decides which cells count as occupied.
  firing_record_t(const grid::unit_map_t& occupancy, unit::unit_t& unit, const skill_record_t& skill,
                  grid::grid_i origin = {});
  virtual ~firing_record_t() = default;

  const skill_record_t* skill;
  grid::grid_i origin;
  grid::bound_t area;  ///< Laid around each target point; empty for an unknown id.
  /// Living, counted units of the sides that the skill concerns, standing on a cell that some target point affects.
  std::vector<std::weak_ptr<unit::unit_t>> units;
  std::vector<grid::grid_i> targets;   ///< The points that may be aimed at, row by row.
  std::vector<grid::grid_i> in_range;  ///< Every cell of the reach inside the grid, row by row.
};

struct command_t::area_t : firing_record_t {
  explicit area_t(const firing_record_t& record) : firing_record_t(record) {}
};

/// The cells that one use aimed at the target affects. With `turn_area` a directional area turns from the origin
/// towards the target; with `inside_only` the cells outside the grid are left out.
command_t::points_t compute_points(const firing_record_t& record, grid::grid_i target, bool turn_area,
                                   bool inside_only);
inline command_t::points_t compute_points_both(const firing_record_t& record, grid::grid_i target) {
  return compute_points(record, target, true, true);
}

/// Where a counter-attack with this record aims at an attacker: with the single-cell area at the attacker's cell,
/// otherwise at the first point whose cells hold it. Nothing when the attacker is out of reach.
std::optional<grid::grid_i> counter_point(const firing_record_t& record, grid::grid_i attacker);

}  // namespace velmo::battle::phase
