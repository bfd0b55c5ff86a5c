/*
 * Spreads from a start cell over a queue and records the steps and flags of the cells that a unit
 * can reach. grid_search prepares the result, search_t fills it, and step_costs_t turns the ranges
 * for ground and water into costs against one budget. The height and jump rules at the end serve
 * the search and the path finder alike, so a change to them affects both which cells are reached
 * and which way is drawn.
 */
#include "battle/grid/search.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>

#include "battle/grid/step_rules.h"
#include "gamedata/config/config.h"
#include "gamedata/stats/saturating.h"
#include "platform/math/convert.h"

namespace velmo::grid {
namespace {

using cost_t = int64_t;
// The cost of a cell not yet reached. It also caps an unlimited search, as a way must cost less
// than this to enter a cell.
constexpr cost_t no_cost = std::numeric_limits<int32_t>::max();

/// What entering each kind of cell costs a unit, and how much it may spend.
struct step_costs_t {
  int32_t ground_range = 0;
  int32_t water_range = 0;
  cost_t ground = 0;
  cost_t water = 0;
  cost_t open = 0;  ///< Of a cell open to both, and of one for flyers: the better of the two ranges.
  cost_t budget = 0;

  step_costs_t(const move_power_t& move, bool unlimited)
      : ground_range(std::max(move.ground, 0)), water_range(std::max(move.water, 0)) {
    // Each terrain costs the range of the other, so that both spend one budget without fractions.
    // With ground 4 and water 2, a ground cell costs 2, a water cell 4, and the budget is 8: four
    // ground cells, two of water, or two of ground and one of water. When a range is 0 the other
    // stands in for it: ground 3 alone costs 3 a cell out of 9.
    ground = water_range != 0 ? water_range : ground_range;
    water = ground_range != 0 ? ground_range : water_range;
    open = ground_range < water_range ? water : ground;
    // The product of two 32-bit ranges fits in 64 bits.
    budget = unlimited ? std::numeric_limits<cost_t>::max() : ground * water;
  }

  bool moves() const { return ground_range != 0 || water_range != 0; }

  /// Nothing for a cell that the unit cannot enter.
  std::optional<cost_t> of(int32_t terrain_type, const move_power_t& move) const {
    switch (terrain_type) {
      case terrain::ground: return ground_range != 0 ? std::optional(ground) : std::nullopt;
      case terrain::water: return water_range != 0 ? std::optional(water) : std::nullopt;
      case terrain::open: return open;
      case terrain::flyers_only: return move.flies() ? std::optional(open) : std::nullopt;
      default: return std::nullopt;
    }
  }

  /// The terrain of the smaller range, when the two differ.
  int32_t costly_type() const {
    // With equal ranges neither terrain costs more, so no type is marked as costly.
    if (ground_range == water_range) return terrain::none;
    return ground_range < water_range ? terrain::ground : terrain::water;
  }
};

/// One search, over the grid as it is at the call.
class search_t {
 public:
  search_t(const unit_map_t& occupancy, grid_search_result_t& result)
      : occupancy_(occupancy),
        result_(result),
        costs_(result.move, result.unlimited),
        zone_of_control_(!result.pass_through),
        cost_(result.cells.size(), no_cost) {}

  void run() {
    const size_t start = index_of(result_.start);
    cost_[start] = 0;
    result_.cells[start] = {0, 0};
    // A unit without any range still has its start recorded, with 0 steps.
    if (!costs_.moves()) return;
    queue_.push_back(result_.start);
    // The queue is not ordered by cost. A cell reached again at a lower cost is queued again, and
    // its neighbours are then worked out anew; as costs only fall, this comes to an end.
    while (!queue_.empty()) {
      const grid_i c = queue_.front();
      queue_.pop_front();
      if (!held_up(c)) expand(c);
    }
  }

 private:
  int32_t occupant(grid_i c) const {
    const size_t index = index_of(c);
    // A cell beyond the end of the occupancy list counts as vacant.
    return index < occupancy_.size() ? occupancy_[index] : 0;
  }

  /// A unit of another side next to a cell stops the move there, but for the start.
  bool held_up(grid_i c) {
    if (!zone_of_control_) return false;
    for (const grid_i step : neighbour_steps) {
      const grid_i n = c + step;
      if (is_inside(n) && occupant(n) == 2) {
        result_.cells[index_of(c)].flags |= reach_flag::zone_adjacent;
        // Costs of a step are above zero once the unit has a range, so only the start has cost 0.
        // It gets the flag as well but is still expanded, which lets a unit walk away from a
        // neighbour.
        return cost_[index_of(c)] != 0;
      }
    }
    return false;
  }

  void expand(grid_i c) {
    const int32_t level = height_level(c);
    for (const grid_i step : neighbour_steps) {
      const grid_i n = c + step;
      if (is_inside(n)) enter(c, level, n);
    }
  }

  /// An equal cost never replaces the way that reached a cell first.
  void enter(grid_i c, int32_t level, grid_i n) {
    // Unless units may be passed through, occupants of 2 and more block the cell itself; an
    // occupant of 1 can be crossed and only sets the occupied flag below.
    if (zone_of_control_ && occupant(n) >= 2) return;
    const move_power_t& move = result_.move;
    // The water bonus counts only for units with more water range than ground range. The path
    // finder chooses in the same way, and the two must agree.
    const int32_t capacity = costs_.ground_range < costs_.water_range ? step_jump(move, c, n) : move.jump;
    if (!climbable(move, level_difference(level, height_level(n)), capacity)) return;
    const int32_t type = terrain_at(n);
    const auto step_cost = costs_.of(type, move);
    if (!step_cost) return;
    const size_t from = index_of(c), to = index_of(n);
    const cost_t cost = cost_[from] + *step_cost;
    if (cost > costs_.budget || cost >= cost_[to]) return;
    cost_[to] = cost;
    reach_t& reach = result_.cells[to];
    reach.steps = result_.cells[from].steps + 1;
    // Never lowered when a cheaper way with fewer steps replaces an earlier one, so this is an
    // upper bound. The path finder uses it as the depth of its layers.
    result_.max_steps = std::max(result_.max_steps, reach.steps);
    if (type == costs_.costly_type()) reach.flags |= reach_flag::costly_terrain;
    if (occupant(n) != 0) reach.flags |= reach_flag::occupied;
    queue_.push_back(n);
  }

  const unit_map_t& occupancy_;
  grid_search_result_t& result_;
  const step_costs_t costs_;
  const bool zone_of_control_;
  std::vector<cost_t> cost_;
  std::deque<grid_i> queue_;
};

}  // namespace

// An unset height gives the largest difference, even between two unset cells, so no jump suffices
// and only flyers cross. Widening to 64 bits first keeps the subtraction from overflowing.
int64_t level_difference(int32_t a, int32_t b) {
  if (a == grid_i::unset || b == grid_i::unset) return std::numeric_limits<int64_t>::max();
  return std::abs(int64_t{a} - int64_t{b});
}

bool climbable(const move_power_t& move, int64_t difference, int32_t capacity) {
  return move.flies() || difference <= capacity;
}

// A unit with a jump below 1 gets no water bonus, and a flyer needs none.
int32_t step_jump(const move_power_t& move, grid_i from, grid_i to) {
  return move.jump >= 1 && !move.flies() ? jump_between_cells(move, from, to) : move.jump;
}

// Null for a cell outside the grid, or beyond the cells that the result holds.
const reach_t* grid_search_result_t::at(grid_i c) const {
  if (!is_inside(c)) return nullptr;
  const size_t index = index_of(c);
  return index < cells.size() ? &cells[index] : nullptr;
}

std::vector<grid_i> grid_search_result_t::reachable_cells() const {
  std::vector<grid_i> reached;
  for (size_t i = 0; i < cells.size(); ++i) {
    if (cells[i].reached()) reached.push_back(cell_of_index(i));
  }
  return reached;
}

std::vector<grid_i> grid_search_result_t::vacant_cells(const unit_map_t& occupancy) const {
  // This local list hides the member of the same name, which reachable_cells reads.
  std::vector<grid_i> cells = reachable_cells();
  battle::remove_blocked_cells(cells, occupancy, start);
  return cells;
}

grid_search_result_t grid_search(const unit_map_t& occupancy, grid_i start, const move_power_t& move, bool pass_through,
                                 bool unlimited) {
  const grid_state_t& g = grid_state();
  grid_search_result_t result{
      .cells = std::vector<reach_t>(static_cast<size_t>(g.columns) * static_cast<size_t>(g.rows)),
      .start = start,
      .move = move,
      .pass_through = pass_through,
      .unlimited = unlimited};
  // From a start outside the grid nothing is searched, and the cells keep their initial values.
  if (is_inside(start)) search_t(occupancy, result).run();
  return result;
}

bool cell_allows_move_type(const move_power_t& move, int32_t terrain_type) {
  switch (terrain_type) {
    case terrain::ground: return move.flies() || move.ground > 0;
    case terrain::water: return move.flies() || move.water > 0;
    case terrain::open: return true;
    case terrain::flyers_only: return move.flies();
    default: return false;
  }
}

int32_t jump_between_types(const move_power_t& move, int32_t from_type, int32_t to_type) {
  // Relies on the numbering of the terrain types: the walkable ones run from ground to open.
  const auto walkable = [](int32_t type) { return type >= terrain::ground && type <= terrain::open; };
  const bool into_or_out_of_water =
      (from_type == terrain::water && walkable(to_type)) || (walkable(from_type) && to_type == terrain::water);
  if (!into_or_out_of_water) return move.jump;
  // Saturating, so that a large configured bonus cannot wrap the jump round. Without the setting
  // the bonus is 0.
  return saturating_add(move.jump, get_config_int(config_id::water_jump_bonus, 0));
}

int32_t jump_between_cells(const move_power_t& move, grid_i from, grid_i to) {
  if (!is_inside(from) || !is_inside(to)) return move.jump;
  return jump_between_types(move, terrain_at(from), terrain_at(to));
}

// Judges by one cell alone, where jump_between_cells looks at both ends of a step.
int32_t jump_at_cell(const move_power_t& move, grid_i c) {
  if (!is_inside(c) || terrain_at(c) != terrain::water) return move.jump;
  return saturating_add(move.jump, get_config_int(config_id::water_jump_bonus, 0));
}

int32_t height_level(grid_i c) {
  // NaN is passed as the fallback height, so a cell without height can be told from one at height
  // 0.
  const float height = to_world(c, std::numeric_limits<float>::quiet_NaN()).y;
  if (std::isnan(height)) return grid_i::unset;
  // Levels are quarters of level_height above the base: one and a half times level_height gives 6.
  // Halves go to the even level, so 2.5 becomes 2.
  return math::round_to_even((height - grid_state().base_height) / level_height * 4);
}

}  // namespace velmo::grid
