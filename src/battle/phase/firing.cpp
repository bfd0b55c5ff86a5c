/*
 * Works out where a skill can be aimed from a cell and whom it would strike there. Building a
 * firing_record_t runs in stages: the skill's reach gives the cells in range, the height window
 * thins them out to targets, and the cells that those targets affect pick the units.
 * compute_points lays the area around one target; both the constructor and counter_point go
 * through it. The record's cell lists are sorted and free of duplicates, because membership is
 * tested by binary search.
 */
#include "battle/phase/firing.h"

#include <algorithm>

#include <fmt/format.h>

#include "battle/grid/search.h"
#include "battle/rules/battle_math.h"
#include "battle/rules/turn_passives.h"
#include "battle/system/system.h"
#include "battle/unit/logical.h"
#include "battle/unit/units.h"
#include "gamedata/grid/bound_table.h"
#include "gamedata/text/text_table.h"
#include "vlib/log/logstream.h"

namespace velmo::battle::phase {
namespace {

constexpr int32_t single_cell_area = 1;

// The special reaches, whose shapes nobody has described: such a skill has nothing to aim at.
constexpr int32_t first_special_reach = -4;
constexpr int32_t last_special_reach = -1;
constexpr log_site_t special_reach_site{"battle/btFiring", 1};

/// Once for each skill in a battle, so that its log stays readable however often the AI weighs the skill.
void warn_of_special_reach(system_t& system, const skill_record_t& skill) {
  if (skill.reach < first_special_reach || skill.reach > last_special_reach) return;
  if (!system.special_reach_warned.insert(skill.id).second) return;
  log_warning(special_reach_site, fmt::format("skill 0x{:08X}", static_cast<uint32_t>(skill.id)), " \"",
              get_bt_text(skill.id).view(), "\" has the special reach ", skill.reach,
              ", which has no shape: it cannot be aimed.");
}

/// A unit that the rules count: no immobile object, and alive by its snapshot.
bool counts(unit::unit_t& unit) { return !(unit.flags & unit::flag::immobile_object) && unit.logical()->alive; }

void sort_unique(std::vector<grid::grid_i>& cells) {
  std::ranges::sort(cells);
  cells.erase(std::ranges::unique(cells).begin(), cells.end());
}

// The vector must be in ascending order, as sort_unique leaves it; in an unsorted one the search
// can miss a cell that is there.
bool contains(const std::vector<grid::grid_i>& sorted, grid::grid_i cell) {
  return std::ranges::binary_search(sorted, cell);
}

/// The skill's window of height differences over the origin.
struct height_window_t {
  int32_t low;
  int32_t high;
  int32_t origin_level;

  bool open() const { return low == skill_record_t::no_height_min && high == skill_record_t::no_height_max; }

  // With origin level 3, low -1 and high 2, the levels 2 to 5 pass. An unset level on either side
  // fails, and the subtraction is done in 64 bits so that it cannot overflow.
  bool admits(grid::grid_i cell) const {
    const int32_t level = grid::height_level(cell);
    if (level == grid::grid_i::unset || origin_level == grid::grid_i::unset) return false;
    const int64_t difference = int64_t{level} - origin_level;
    return difference >= low && difference <= high;
  }
};

// Either side's mark counts. A cell beyond the map's end is free, so an empty map occupies
// nothing.
bool occupied(const grid::unit_map_t& occupancy, grid::grid_i cell) {
  return grid::is_inside(cell) && index_of(cell) < occupancy.size() && occupancy[index_of(cell)] != 0;
}

/// With the single-cell area a point goes by its own height; otherwise by the occupied cells that it affects, or by
/// its own height when it affects none.
bool within_window(const height_window_t& window, const firing_record_t& record, const grid::unit_map_t& occupancy,
                   grid::grid_i point) {
  // Tested first, so an open window also passes points of unset height, which admits would refuse.
  if (window.open()) return true;
  if (record.skill->area == single_cell_area) return window.admits(point);
  bool any_occupied = false;
  for (const grid::grid_i cell : compute_points_both(record, point).cells) {
    if (!occupied(occupancy, cell)) continue;
    if (window.admits(cell)) return true;
    any_occupied = true;
  }
  // When occupied cells were found but none fitted, the point is refused even if its own height
  // would fit.
  return !any_occupied && window.admits(point);
}

/// Whether the skill concerns units of that side, seen from the actor's.
bool concerns(const skill_record_t& skill, int32_t actor_side, int32_t side) {
  return side == actor_side ? skill.has(skill_flag::targets_allies) : skill.has(skill_flag::targets_opponents);
}

}  // namespace

grid::unit_map_t build_unit_cell_map(unit::units_t& units, int32_t side) {
  const grid::grid_state_t& g = grid::grid_state();
  // A negative size would turn into a huge size_t, hence the clamp to 0.
  grid::unit_map_t map(static_cast<size_t>(std::max(g.columns, 0)) * static_cast<size_t>(std::max(g.rows, 0)), 0);
  units.for_each([&](const std::shared_ptr<unit::unit_t>& unit) {
    const grid::grid_i cell = unit->get_cell();
    if (!grid::is_inside(cell) || !counts(*unit)) return;
    int32_t& entry = map[index_of(cell)];
    entry = std::max(entry, unit->side == side ? 1 : 2);
  });
  return map;
}

grid::unit_map_t build_unit_cell_map(const unit::unit_t& mover) {
  return build_unit_cell_map(*mover.units, mover.side);
}

bool height_step_allowed(unit::unit_t& unit, grid::grid_i destination, grid::grid_i source,
                         height_step_cache_t& cache) {
  if (!grid::is_inside(destination)) return false;
  if (!grid::is_inside(source)) return true;
  const unit::rules_move_t& move = unit.logical()->move;
  if (move.jump == move_power_t::flying_jump) return true;
  if (grid::height_level(destination) == grid::height_level(source)) return true;
  // The key is the source alone, although the search depends on the unit's movement, so one cache
  // may serve only units that move alike. The cells are looked up by binary search and so have to
  // be in ascending order.
  auto found = cache.find(source);
  if (found == cache.end()) {
    const grid::grid_state_t& g = grid::grid_state();
    const grid::unit_map_t nobody(static_cast<size_t>(g.columns) * static_cast<size_t>(g.rows), 0);
    const auto search =
        grid::grid_search(nobody, source, {move.ground, move.water, move.jump}, move.pass_through, true);
    found = cache.emplace(source, search.reachable_cells()).first;
  }
  return contains(found->second, destination);
}

// The initialisers set skill, origin and area, the members that within_window and
// compute_points_both read, so the body can hand them *this while the lists are still being
// filled.
firing_record_t::firing_record_t(const grid::unit_map_t& occupancy, unit::unit_t& unit, const skill_record_t& skill,
                                 grid::grid_i origin)
    : skill(&skill), origin(origin.is_set() ? origin : unit.get_cell()), area(grid::bound_for(skill.area)) {
  // The special reaches (below 0) have no shape in the table; they give no point. A long-range ability widens the
  // reach by some rings.
  warn_of_special_reach(*unit.system, skill);
  if (const grid::bound_t reach =
          grid::grown_by(grid::bound_for(skill.reach), activeinf::reach_widening(*unit.logical()))) {
    // The parameter origin hides the member and may be unset; this->origin is the resolved cell.
    for (const grid::grid_i cell : grid::shifted_by(reach.all_offsets(), this->origin)) {
      if (grid::is_inside(cell)) in_range.push_back(cell);
    }
  }
  sort_unique(in_range);
  const height_window_t window{skill.height_min, skill.height_max, grid::height_level(this->origin)};
  std::vector<grid::grid_i> affected;
  for (const grid::grid_i point : in_range) {
    if (!within_window(window, *this, occupancy, point)) continue;
    // in_range is sorted without duplicates, so targets is too, and counter_point can search it.
    targets.push_back(point);
    const auto points = compute_points_both(*this, point);
    affected.insert(affected.end(), points.cells.begin(), points.cells.end());
  }
  sort_unique(affected);
  unit.units->for_each([&](const std::shared_ptr<unit::unit_t>& other) {
    if (!concerns(skill, unit.side, other->side) || !counts(*other)) return;
    // The acting unit is placed at the origin instead of its present cell: standing at (2, 3) and
    // weighing (5, 3), it is affected only if (5, 3) is.
    const grid::grid_i cell = other.get() == &unit ? this->origin : other->get_cell();
    if (contains(affected, cell)) units.push_back(other);
  });
}

command_t::points_t compute_points(const firing_record_t& record, grid::grid_i target, bool turn_area,
                                   bool inside_only) {
  command_t::points_t points;
  points.target = target;
  // Stays -1 when the target or the origin is unset; the area then keeps its north facing. It is
  // filled in even when the area is empty or does not turn.
  points.direction = target.is_set() && record.origin.is_set()
                         ? delta_to_direction4(target.x - record.origin.x, target.y - record.origin.y)
                         : -1;
  if (!record.area) return points;
  const int32_t facing = turn_area && points.direction >= 0 ? points.direction : grid::facing::north;
  // Offsets are relative to the target: (1, 0) around (4, 2) gives (5, 2).
  points.cells = grid::shifted_by(record.area.offsets(facing), target);
  if (inside_only) std::erase_if(points.cells, [](grid::grid_i cell) { return !grid::is_inside(cell); });
  sort_unique(points.cells);
  return points;
}

std::optional<grid::grid_i> counter_point(const firing_record_t& record, grid::grid_i attacker) {
  if (record.skill->area == single_cell_area) {
    if (contains(record.targets, attacker)) return attacker;
    return std::nullopt;
  }
  // The attacker need not be in range itself: with a reach of 2 and an area spreading 1 cell, an
  // attacker 3 cells away can be hit by aiming at distance 2. Points are tried in the sorted order
  // of targets.
  for (const grid::grid_i point : record.targets) {
    if (contains(compute_points_both(record, point).cells, attacker)) return point;
  }
  return std::nullopt;
}

}  // namespace velmo::battle::phase
