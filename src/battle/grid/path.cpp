#include <algorithm>
#include <limits>
#include <vector>

#include "battle/grid/search.h"
#include "battle/grid/step_rules.h"
#include "vlib/random/shared_random.h"

// Of all the ways to a target, the one taken is drawn at random among those with the least penalty, as if every way
// had been listed in the order of a depth-first walk from the target over the neighbours in their fixed order. The
// walk is not made: the least penalty and the number of ways that reach it are worked out for every cell, and the
// drawn way is read off them step by step.
namespace velmo::grid {
namespace {

using penalty_t = int64_t;
constexpr penalty_t unreachable = std::numeric_limits<penalty_t>::max();

constexpr penalty_t zone_penalty = 32767;
constexpr penalty_t occupied_penalty = 110;
constexpr penalty_t costly_penalty = 100;
constexpr penalty_t level_step_penalty = 1;
constexpr penalty_t climb_penalty = 3;
constexpr penalty_t beyond_jump_penalty = 32767;

/// The least penalty of the ways from a cell to the start, and how many ways have it. Counts stop at the largest
/// number, which lies above every draw.
struct best_t {
  penalty_t penalty = unreachable;
  uint64_t ways = 0;

  void offer(penalty_t candidate, uint64_t candidate_ways) {
    if (candidate > penalty) return;
    if (candidate < penalty) *this = {candidate, 0};
    ways = ways > std::numeric_limits<uint64_t>::max() - candidate_ways ? std::numeric_limits<uint64_t>::max()
                                                                        : ways + candidate_ways;
  }
};

class path_finder_t {
 public:
  explicit path_finder_t(const grid_search_result_t& result) : result_(result) {}

  std::vector<grid_i> find(grid_i target) {
    const reach_t* reach = result_.at(target);
    if (!reach || !reach->reached()) return {};
    const int32_t depth = result_.unlimited ? reach->steps : std::max(result_.max_steps, 0);
    fill_layers(depth);
    const best_t& best = layer(depth)[index_of(target)];
    if (best.penalty == unreachable) return {};
    const uint64_t index = shared_random().next() % best.ways;
    return read_way(target, depth, best.penalty, index);
  }

 private:
  penalty_t cell_penalty(grid_i c) const {
    const int32_t flags = result_.at(c)->flags;
    return (flags & reach_flag::zone_adjacent ? zone_penalty : 0) +
           (flags & reach_flag::occupied ? occupied_penalty : 0) +
           (flags & reach_flag::costly_terrain ? costly_penalty : 0);
  }

  /// Two cells without height lie level with each other, for a flyer that crosses them.
  penalty_t step_penalty(grid_i a, grid_i b) const {
    const int32_t from = height_level(a), to = height_level(b);
    if (from == to) return level_step_penalty;
    const int64_t difference = level_difference(from, to);
    const move_power_t& move = result_.move;
    const int32_t capacity = move.ground < move.water ? step_jump(move, a, b) : move.jump;
    return climbable(move, difference, capacity) ? climb_penalty : beyond_jump_penalty;
  }

  /// Whether the way may go on from a cell `remaining` steps from the start to the neighbour. Without the budget, a
  /// way follows the step counts down to the start; within it, any reached cell serves.
  bool may_visit(grid_i n, int32_t remaining) const {
    const reach_t* reach = result_.at(n);
    return reach && reach->reached() && (!result_.unlimited || reach->steps == remaining - 1);
  }

  /// Without the budget a cell lies in the one layer of its step count, so one list holds them all.
  std::vector<best_t>& layer(int32_t remaining) { return layers_[result_.unlimited ? 0 : remaining]; }

  void fill_layers(int32_t depth) {
    const size_t cells = result_.cells.size();
    layers_.assign(result_.unlimited ? 1 : static_cast<size_t>(depth) + 1, std::vector<best_t>(cells));
    layer(0)[index_of(result_.start)] = {cell_penalty(result_.start), 1};
    if (result_.unlimited) {
      fill_by_steps(depth);
    } else {
      for (int32_t r = 1; r <= depth; ++r) fill_within(r);
    }
  }

  /// The cells in the order of their step counts, each from those one step nearer the start.
  void fill_by_steps(int32_t depth) {
    std::vector<std::vector<size_t>> by_steps(static_cast<size_t>(depth) + 1);
    for (size_t i = 0; i < result_.cells.size(); ++i) {
      const int32_t steps = result_.cells[i].steps;
      if (steps >= 1 && steps <= depth) by_steps[static_cast<size_t>(steps)].push_back(i);
    }
    for (int32_t steps = 1; steps <= depth; ++steps) {
      for (const size_t i : by_steps[static_cast<size_t>(steps)]) {
        layers_[0][i] = best_through_neighbours(cell_of_index(i), steps);
      }
    }
  }

  /// Layer r holds, of every cell, the best ways to the start in at most r steps. A way ends where it meets the start.
  void fill_within(int32_t r) {
    for (size_t i = 0; i < result_.cells.size(); ++i) {
      const grid_i c = cell_of_index(i);
      layer(r)[i] = c == result_.start || !result_.cells[i].reached() ? layer(r - 1)[i] : best_through_neighbours(c, r);
    }
  }

  best_t best_through_neighbours(grid_i c, int32_t remaining) {
    best_t best;
    for (const grid_i step : neighbour_steps) {
      const grid_i n = c + step;
      if (!may_visit(n, remaining)) continue;
      const best_t& onward = layer(remaining - 1)[index_of(n)];
      if (onward.penalty != unreachable) offer(best, c, n, onward);
    }
    if (best.penalty != unreachable) best.penalty += cell_penalty(c);
    return best;
  }

  void offer(best_t& best, grid_i c, grid_i n, const best_t& onward) const {
    best.offer(step_penalty(c, n) + onward.penalty, onward.ways);
  }

  /// Walks from the target to the start, taking at each cell the neighbour under which the drawn way lies.
  std::vector<grid_i> read_way(grid_i c, int32_t remaining, penalty_t penalty, uint64_t index) {
    std::vector<grid_i> way{c};
    while (c != result_.start && remaining > 0) {
      penalty -= cell_penalty(c);
      c = next_on_way(c, remaining--, penalty, index);
      way.push_back(c);
    }
    std::ranges::reverse(way);
    return way;
  }

  /// The neighbour whose best ways hold the way of that index among those of the cell; the penalty and the index
  /// become those of the way from there.
  grid_i next_on_way(grid_i c, int32_t remaining, penalty_t& penalty, uint64_t& index) {
    for (const grid_i step : neighbour_steps) {
      const grid_i n = c + step;
      if (!may_visit(n, remaining)) continue;
      const best_t& onward = layer(remaining - 1)[index_of(n)];
      if (onward.penalty == unreachable || step_penalty(c, n) + onward.penalty != penalty) continue;
      if (index < onward.ways) {
        penalty = onward.penalty;
        return n;
      }
      index -= onward.ways;
    }
    return c;  // Not met: the layers always lead on.
  }

  const grid_search_result_t& result_;
  std::vector<std::vector<best_t>> layers_;
};

}  // namespace

std::vector<grid_i> find_path(const grid_search_result_t& result, grid_i target) {
  return path_finder_t(result).find(target);
}

}  // namespace velmo::grid
