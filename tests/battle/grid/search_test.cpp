/*
 * Checks which cells a unit can reach on small grids laid as strings, and which path is then
 * drawn. grid_search() leaves steps and flags for each cell, and find_path() works from that
 * result alone, picking one of the cheapest ways with the shared random generator. WayLister does
 * the same job slowly, by listing the ways, and must agree with find_path() both in the path and
 * in the random numbers used. The grid, the config table and the generator are global, so a test
 * lays its grid before it searches, and the test that changes the config unloads the table again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <map>
#include <set>

#include "battle/grid/search.h"
#include "battle/grid/test_grid.h"
#include "gamedata/config/config.h"
#include "gamedata/support/tables.h"
#include "vlib/random/shared_random.h"

namespace {

using namespace velmo::grid;
using velmo::move_power_t;

// Flight is one exact jump value, not a threshold: a jump of one less still belongs to a unit on
// foot.
constexpr int32_t flies = move_power_t::flying_jump;

/// Steps to each cell of a row, -1 where it is not reached.
std::vector<int32_t> StepsAlongRow(const grid_search_result_t& result, int32_t y = 0) {
  std::vector<int32_t> steps;
  // at() returns null outside the grid, so y must be one of its rows.
  for (int32_t x = 0; x < grid_state().columns; ++x) steps.push_back(result.at({x, y})->steps);
  return steps;
}

// The row is flat and empty of units, so only terrain and range can stop the mover, who starts at
// the left end.
std::vector<int32_t> StepsInRow(const std::string& terrain, move_power_t move) {
  LayTestGrid({std::string(terrain.size(), '0')}, {terrain});
  return StepsAlongRow(grid_search(unit_map_t(terrain.size()), {0, 0}, move, false, false));
}

TEST(GridSearch, OneBudgetServesBothRanges) {
  using steps = std::vector<int32_t>;
  // Ground 5 and water 2: a ground step costs 2 and a water step 5, out of 10.
  EXPECT_EQ(StepsInRow("GGGGGGGG", {5, 2, 1}), (steps{0, 1, 2, 3, 4, 5, -1, -1}));
  EXPECT_EQ(StepsInRow("WWWWW", {5, 2, 1}), (steps{0, 1, 2, -1, -1}));
  // Two ground steps and one in water cost 2 + 2 + 5 = 9; another water step would make 14, above
  // the budget of 10.
  EXPECT_EQ(StepsInRow("GGGWW", {5, 2, 1}), (steps{0, 1, 2, 3, -1})) << "2 ground steps and 1 in water cost 9";
  EXPECT_EQ(StepsInRow("GGGGW", {5, 2, 1}), (steps{0, 1, 2, 3, -1})) << "3 ground steps and 1 in water cost 11";
  // A cell of both kinds is charged at the cheaper rate, 2 a step, so the budget of 10 lasts for
  // five.
  EXPECT_EQ(StepsInRow("GBBBBBB", {2, 5, 1}), (steps{0, 1, 2, 3, 4, 5, -1})) << "both: the better range";
  // The product of the two ranges would be zero here, but ground steps must still be possible.
  // Water stays closed and cuts off the ground behind it.
  EXPECT_EQ(StepsInRow("GGWGG", {4, 0, 1}), (steps{0, 1, -1, -1, -1}));
  EXPECT_EQ(StepsInRow("GGG", {0, 0, 1}), (steps{0, -1, -1}));
  // The product is 10,000,000,000, which would wrap in 32 bits.
  EXPECT_EQ(StepsInRow("GGW", {100'000, 100'000, 1}), (steps{0, 1, 2})) << "a budget beyond 32 bits";
  EXPECT_EQ(StepsInRow("GG.GF", {9, 9, 9}), (steps{0, 1, -1, -1, -1})) << "no type, and flyers only";
  EXPECT_EQ(StepsInRow("GG.GF", {9, 9, flies}), (steps{0, 1, -1, -1, -1}));
  EXPECT_EQ(StepsInRow("GGFGF", {9, 9, flies}), (steps{0, 1, 2, 3, 4}));
  EXPECT_EQ(StepsInRow("GGGGGGGGGGGG", {-3, 2, 1}), (steps{0, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}))
      << "a negative range is none";
}

TEST(GridSearch, MarksTheTerrainOfTheSmallerRange) {
  LayTestGrid({"000"}, {"GWB"});
  const auto result = grid_search(unit_map_t(3), {1, 0}, {5, 2, 1}, false, false);
  EXPECT_EQ(result.at({0, 0})->flags, 0);
  EXPECT_EQ(result.at({2, 0})->flags, 0);
  const auto swimmer = grid_search(unit_map_t(3), {2, 0}, {2, 5, 1}, false, false);
  // Ground is the dearer terrain for a mover with ranges 2 and 5. A cell of both kinds is not
  // marked, as the better range serves it.
  EXPECT_EQ(swimmer.at({0, 0})->flags, reach_flag::costly_terrain);
  EXPECT_EQ(swimmer.at({1, 0})->flags, 0);
}

TEST(GridSearch, UnitsOfOtherSidesHoldAMoverUp) {
  // An enemy at (2, 1); the mover starts next to it.
  LayOpenGrid(5, 3);
  unit_map_t units(15);
  // Units are indexed by x + y * columns, so (2, 1) is entry 7. An empty cell is 0; here 2 stands
  // for the other side and 1 for the mover's own.
  units[2 + 1 * 5] = 2;
  const auto held = grid_search(units, {1, 1}, {9, 0, 1}, false, false);
  EXPECT_EQ(held.at({1, 1})->steps, 0) << "the start is expanded all the same";
  EXPECT_EQ(held.at({1, 1})->flags, reach_flag::zone_adjacent);
  // (2, 0) is reached by way of (1, 0) but touches the enemy, so the search does not go on from
  // it. That is why (3, 0) stays unreached in spite of a range of 9.
  EXPECT_EQ(held.at({2, 0})->flags, reach_flag::zone_adjacent);
  EXPECT_EQ(held.at({2, 1})->steps, -1) << "its cell is not entered";
  EXPECT_EQ(held.at({3, 0})->steps, -1) << "nothing lies beyond a held cell";
  EXPECT_EQ(held.at({3, 1})->steps, -1);
  EXPECT_EQ(held.at({4, 1})->steps, -1);

  // The fourth argument lets the mover pass enemies. The straight way through is then open, 3
  // steps to (4, 1), and no cell is held.
  const auto passing = grid_search(units, {1, 1}, {9, 0, 1}, true, false);
  EXPECT_EQ(passing.at({2, 1})->steps, 1);
  EXPECT_EQ(passing.at({2, 1})->flags, reach_flag::occupied);
  EXPECT_EQ(passing.at({4, 1})->steps, 3);
  for (const reach_t& reach : passing.cells) EXPECT_FALSE(reach.flags & reach_flag::zone_adjacent);
}

TEST(GridSearch, FriendsAreCrossedButNotStoodOn) {
  LayOpenGrid(4, 1);
  unit_map_t units{1, 1, 0, 0};  // The mover itself stands at the start.
  const auto result = grid_search(units, {0, 0}, {3, 0, 1}, false, false);
  EXPECT_EQ(StepsAlongRow(result), (std::vector<int32_t>{0, 1, 2, 3}));
  EXPECT_EQ(result.at({1, 0})->flags, reach_flag::occupied);
  // The start counts as vacant although the map shows a unit there, since that unit is the mover.
  EXPECT_EQ(result.vacant_cells(units), (std::vector<grid_i>{{0, 0}, {2, 0}, {3, 0}}));
}

TEST(GridSearch, StepsMayClimbAsFarAsTheJump) {
  // Quarter levels; the middle cell has no ground.
  LayTestGrid({"01369.0"}, {"GGGGGGG"});
  const auto steps = [](int32_t jump) {
    return StepsAlongRow(grid_search(unit_map_t(7), {0, 0}, {9, 0, jump}, false, false));
  };
  // The climbs along the row are 1, 2, 3 and 3, so a jump of 2 stops before the third and a jump
  // of 3 gets as far as the cell without ground.
  EXPECT_EQ(steps(2), (std::vector<int32_t>{0, 1, 2, -1, -1, -1, -1}));
  EXPECT_EQ(steps(3), (std::vector<int32_t>{0, 1, 2, 3, 4, -1, -1})) << "a cell without ground is not entered";
  // However large, a jump that is not the flight value does not cross missing ground.
  EXPECT_EQ(steps(2'000'000'000), (std::vector<int32_t>{0, 1, 2, 3, 4, -1, -1}));
  EXPECT_EQ(steps(flies), (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6}));
}

TEST(GridSearch, WaterGivesSwimmersAJumpBonus) {
  GameFolder folder;
  WriteConfig(folder, {{velmo::config_id::water_jump_bonus, "2"}});
  // The table has to be loaded anew for the value just written to count.
  velmo::unload_config_table();
  velmo::load_config_table();
  LayTestGrid({"0330"}, {"GWWG"});
  const auto steps = [](move_power_t move) {
    return StepsAlongRow(grid_search(unit_map_t(4), {0, 0}, move, false, false));
  };
  // The jump of 1 plus the bonus of 2 just covers the 3 quarter levels at both banks. The bonus
  // needs a water range above the ground range.
  EXPECT_EQ(steps({2, 5, 1}), (std::vector<int32_t>{0, 1, 2, 3})) << "into and out of water";
  EXPECT_EQ(steps({5, 5, 1}), (std::vector<int32_t>{0, -1, -1, -1})) << "not for equal ranges";
  EXPECT_EQ(jump_between_types({2, 5, 1}, terrain::open, terrain::water), 3);
  EXPECT_EQ(jump_between_types({2, 5, 1}, terrain::ground, terrain::open), 1);
  EXPECT_EQ(jump_between_types({2, 5, 1}, terrain::water, terrain::flyers_only), 1);
  EXPECT_EQ(jump_between_cells({2, 5, 1}, {0, 0}, {9, 0}), 1) << "outside";
  EXPECT_EQ(jump_at_cell({2, 5, 1}, {1, 0}), 3);
  EXPECT_EQ(jump_at_cell({2, 5, 1}, {0, 0}), 1);
  LayTestGrid({"0.0"}, {"GWW"});
  // With the bonus added, the jump would reach or pass the flight value. It must stay below, or
  // the swimmer would cross the cell without ground.
  EXPECT_EQ(steps({2, 5, flies - 1}), (std::vector<int32_t>{0, -1, -1}))
      << "a bonus up to the largest jump is no flight";
  // The table outlives this test, and a later search would otherwise still get the bonus.
  velmo::unload_config_table();
}

TEST(GridSearch, WithoutTheBudgetEveryConnectedCellIsReached) {
  LayTestGrid({"0000", "0900", "0000"}, {"GGGG", "GGG.", "WGGG"});
  const auto result = grid_search(unit_map_t(12), {0, 0}, {1, 0, 1}, false, true);
  // The range of 1 is ignored, but jump and terrain still count. (1, 1) is too high, (3, 1) has no
  // type, and (0, 2) is water for a unit with no water range. The farthest cell, (3, 2), takes 5
  // steps.
  EXPECT_EQ(result.reachable_cells(),
            (std::vector<grid_i>{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {0, 1}, {2, 1}, {1, 2}, {2, 2}, {3, 2}}));
  EXPECT_EQ(result.max_steps, 5);
  EXPECT_TRUE(grid_search(unit_map_t(12), {4, 0}, {1, 0, 1}, false, true).reachable_cells().empty());
}

TEST(GridSearch, TerrainAdmitsUnitsByTheirMovement) {
  const struct {
    move_power_t move;
    int32_t type;
    bool allowed;
  } cases[] = {{{1, 0, 0}, terrain::ground, true},       {{0, 1, 0}, terrain::ground, false},
               {{0, 0, flies}, terrain::ground, true},   {{0, 1, 0}, terrain::water, true},
               {{1, 0, 0}, terrain::water, false},       {{0, 0, 0}, terrain::open, true},
               {{9, 9, 9}, terrain::flyers_only, false}, {{0, 0, flies}, terrain::flyers_only, true},
               {{9, 9, flies}, terrain::none, false},    {{9, 9, flies}, 5, false}};
  for (const auto& c : cases) EXPECT_EQ(cell_allows_move_type(c.move, c.type), c.allowed) << c.type;
}

TEST(FindPath, TakesOneOfTheCheapestWaysAtRandom) {
  LayOpenGrid(2, 2);
  for (const bool unlimited : {false, true}) {
    const auto result = grid_search(unit_map_t(4), {0, 0}, {5, 0, 1}, false, unlimited);
    std::map<std::vector<grid_i>, int> ways;
    for (int i = 0; i < 400; ++i) ++ways[find_path(result, {1, 1})];
    ASSERT_EQ(ways.size(), 2u);
    EXPECT_EQ(ways.begin()->first, (std::vector<grid_i>{{0, 0}, {1, 0}, {1, 1}}));
    // The standard deviation of 400 even draws is 10, so a tolerance of 50 practically never fails
    // by chance.
    EXPECT_NEAR(ways.begin()->second, 200, 50);
  }
}

TEST(FindPath, AvoidsCellsWithPenalties) {
  // Water is the costly terrain, and the enemy at (2, 0) holds up its neighbours: the long way round is cheaper.
  LayTestGrid({"00000", "00000", "00000"}, {"GGGGG", "GWWWG", "GGGGG"});
  unit_map_t units(15);
  units[2] = 2;
  const auto result = grid_search(units, {0, 1}, {9, 5, 1}, false, false);
  // The direct way crosses water at 100 a cell and passes (2, 1), where the enemy holds the mover
  // up. Row 2 costs two more steps and has neither.
  EXPECT_EQ(find_path(result, {4, 1}), (std::vector<grid_i>{{0, 1}, {0, 2}, {1, 2}, {2, 2}, {3, 2}, {4, 2}, {4, 1}}));
  EXPECT_EQ(find_path(result, {0, 1}), (std::vector<grid_i>{{0, 1}}));
  EXPECT_TRUE(find_path(result, {2, 0}).empty()) << "not reached";
  EXPECT_TRUE(find_path(result, {-1, 0}).empty());

  // A flyer over ground without height: level across it (8), where the way round climbs a level and back (10).
  LayTestGrid({"0...0", "00400", "00000"}, {"GGGGG", "GGGGG", "GGGGG"});
  const auto flight = grid_search(unit_map_t(15), {0, 0}, {9, 9, flies}, false, false);
  // Crossing costs 3 + 1 + 1 + 3 = 8. The level way along row 2 would come to 8 as well, but it
  // takes 8 steps, and a path may be no longer than the largest step count of the search, here 6.
  // So there is no tie.
  EXPECT_EQ(find_path(flight, {4, 0}), (std::vector<grid_i>{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}));
}

/// Every way to a target listed as a depth-first walk from it would list them, and one of the cheapest drawn.
class WayLister {
 public:
  // Keeps a reference, so the result must outlive the lister. The best ways are not cleared
  // between calls, so each object serves a single Draw().
  explicit WayLister(const grid_search_result_t& result) : result_(result) {}

  std::vector<grid_i> Draw(grid_i target) {
    const reach_t* reach = result_.at(target);
    if (!reach || !reach->reached()) return {};
    Walk(target, reach->steps, 0);
    if (best_ways_.empty()) return {};
    // One number is drawn even when there is only one way, but none for a target that was not
    // reached, which has returned earlier.
    std::vector<grid_i> way = best_ways_[velmo::shared_random().next() % best_ways_.size()];
    // Ways are collected from the target back to the start.
    std::ranges::reverse(way);
    return way;
  }

 private:
  int64_t CellPenalty(grid_i c) const {
    const int32_t flags = result_.at(c)->flags;
    // A held cell outweighs long detours over occupied or costly cells, and the penalties add up
    // when a cell has several flags.
    return (flags & reach_flag::zone_adjacent ? 32767 : 0) + (flags & reach_flag::occupied ? 110 : 0) +
           (flags & reach_flag::costly_terrain ? 100 : 0);
  }

  int64_t StepPenalty(grid_i a, grid_i b) const {
    const int32_t diff = std::abs(height_level(a) - height_level(b));
    if (diff == 0) return 1;
    const move_power_t& move = result_.move;
    if (move.jump == flies) return 3;
    const bool bonus = move.ground < move.water && move.jump >= 1;
    // Two reached neighbours may still have a wall between them, each having been reached from
    // another side. Such a step is not forbidden here but priced at 32767, so it loses to nearly
    // everything else.
    return diff <= (bonus ? jump_between_cells(move, a, b) : move.jump) ? 3 : 32767;
  }

  void Walk(grid_i c, int32_t remaining, int64_t penalty) {
    way_.push_back(c);
    on_way_.insert(c);
    penalty += CellPenalty(c);
    if (c == result_.start) {
      // A cheaper way empties the list and lowers the bound. The next line then finds the
      // penalties equal and adds it, just as it adds ties.
      if (penalty < best_) best_ways_.clear(), best_ = penalty;
      if (penalty == best_) best_ways_.push_back(way_);
    } else {
      // The order of the directions settles the order of the listed ways, and with it which one a
      // given random number picks. Changing it breaks the agreement with find_path() wherever
      // there are ties.
      for (const grid_i step : {grid_i{0, -1}, grid_i{1, 0}, grid_i{0, 1}, grid_i{-1, 0}}) {
        const grid_i n = c + step;
        const reach_t* reach = result_.at(n);
        if (!reach || !reach->reached()) continue;
        // An unlimited search allows only steps that bring the count down by one, so the ways are
        // the shortest. Otherwise detours are allowed as long as no cell repeats and the way has
        // at most max_steps steps.
        const bool open = result_.unlimited ? reach->steps == remaining - 1
                                            : !on_way_.contains(n) && way_.size() <= size_t(result_.max_steps);
        if (open) Walk(n, remaining - 1, penalty + StepPenalty(c, n));
      }
    }
    // Takes the cell off again, so that other branches may pass through it.
    on_way_.erase(c);
    way_.pop_back();
  }

  const grid_search_result_t& result_;
  std::vector<grid_i> way_;
  std::set<grid_i> on_way_;
  int64_t best_ = std::numeric_limits<int64_t>::max();
  std::vector<std::vector<grid_i>> best_ways_;
};

TEST(FindPath, DrawsAsIfEveryWayWereListed) {
  // Climbs, water, an enemy and a friend, so that penalties differ and ties are many.
  LayTestGrid({"01040", "03002", "10000", "00310"}, {"GGBWG", "GWWBG", "BGGGW", "GGWGG"});
  unit_map_t units(20);
  units[3 + 2 * 5] = 2;
  units[1 + 3 * 5] = 1;
  // A walker, a swimmer who gets the jump bonus, a unit with equal ranges and a flyer, so that
  // each branch of the step penalty is used.
  const move_power_t moves[] = {{4, 2, 1}, {2, 4, 1}, {3, 3, 3}, {9, 9, flies}};
  for (const move_power_t& move : moves) {
    for (const bool unlimited : {false, true}) {
      for (const grid_i start : {grid_i{0, 0}, grid_i{4, 3}}) {
        const auto result = grid_search(units, start, move, false, unlimited);
        for (const grid_i target : result.reachable_cells()) {
          for (int draw = 0; draw < 3; ++draw) {
            const velmo::random_t before = velmo::shared_random();
            const auto listed = WayLister(result).Draw(target);
            const velmo::random_t after = velmo::shared_random();
            // Puts the generator back, so that find_path() draws the same number as the lister
            // did.
            velmo::shared_random() = before;
            ASSERT_EQ(find_path(result, target), listed)
                << "jump " << move.jump << (unlimited ? " unlimited" : "") << " to " << target.x << ',' << target.y;
            // Both generators must give the same next number, which shows that find_path() used
            // exactly as many as the lister. A copy is advanced, as the saved one is const.
            EXPECT_EQ(velmo::shared_random().next(), velmo::random_t(after).next()) << "one step drawn";
          }
        }
      }
    }
  }
}

// About 35 billion shortest ways join the two corners, so find_path() cannot list them as
// WayLister does. The 38 steps between the corners make a path of 39 cells.
TEST(FindPath, CrossesAnOpenGridAtOnce) {
  LayOpenGrid(20, 20);
  for (const bool unlimited : {false, true}) {
    const auto result = grid_search(unit_map_t(400), {0, 0}, {40, 0, 1}, false, unlimited);
    const auto way = find_path(result, {19, 19});
    ASSERT_EQ(way.size(), 39u);
    for (size_t i = 1; i < way.size(); ++i) {
      EXPECT_EQ(std::abs(way[i].x - way[i - 1].x) + std::abs(way[i].y - way[i - 1].y), 1) << i;
    }
    EXPECT_EQ(way.back(), (grid_i{19, 19}));
  }
}

}  // namespace
