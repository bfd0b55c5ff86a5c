/*
 * Checks the conversions from cells to points, and `add_node`, which enters a node into a list
 * without owning it. The fixture lays a grid of four columns and three rows with a hole at (2, 2),
 * which the conversions consult as global state. The node test stands apart and uses no grid.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "battle/grid/test_grid.h"
#include "battle/staging/add_node.h"
#include "battle/staging/cell_points.h"
#include "vlib/node/advancer.h"
#include "vlib/node/linear.h"

namespace {

using namespace velmo;
using velmo::battle::cell_to_vec2;
using velmo::battle::cell_to_world;
using velmo::battle::check_cell_in_grid;

constexpr float nan = std::numeric_limits<float>::quiet_NaN();

class CellPoints : public testing::Test {
 protected:
  CellPoints() { LayTestGrid({"0000", "0000", "00.0"}, {"GGGG", "GGGG", "GG.G"}); }
  // The grid is global and would otherwise still be there for the next test.
  ~CellPoints() override { grid::grid_state() = {}; }
};

TEST_F(CellPoints, CheckCellInGridRoundsHalvesUpAndComparesUnsigned) {
  // Rounding is the floor of the value plus a half: -0.5 gives column 0, 3.5 gives column 4, one
  // too many. A negative column such as -1 becomes huge as an unsigned number, so the comparison
  // with the size rejects it too.
  const struct {
    float x, y;
    int32_t result;
  } cases[] = {
      {0, 0, 0},     {-0.5f, 0, 0}, {-0.6f, 3, -1}, {3.49f, 2, 0}, {3.5f, 0, -1},
      {0, 2.49f, 0}, {0, 2.5f, -1}, {nan, 0, -1},   {0, nan, -1},  {-0.51f, 1, -1},
  };
  for (const auto& c : cases) EXPECT_EQ(check_cell_in_grid({c.x, c.y}), c.result) << c.x << ", " << c.y;
}

TEST_F(CellPoints, CellToVec2MakesUnsetCoordinatesNaN) {
  const grid::grid_f p = cell_to_vec2({grid::grid_i::unset, 4});
  // NaN equals nothing, itself included, so it needs `isnan`.
  EXPECT_TRUE(std::isnan(p.x));
  EXPECT_EQ(p.y, 4.0f);
  EXPECT_EQ(cell_to_vec2({-2, 7}), (grid::grid_f{-2.0f, 7.0f}));
}

TEST_F(CellPoints, CellToWorldTakesTheHeightOnTerrainAndTheDefaultElsewhere) {
  // Cell (1, 1) lies at x 7.5 and z -7.5 on a grid whose corner is the origin.
  EXPECT_EQ(cell_to_world(1, 1, 7.5f, -1), (math::Vector3{7.5f, 7.5f, -7.5f}));
  EXPECT_EQ(cell_to_world(2, 2, 7.5f, -1).y, -1) << "a cell without ground";
  EXPECT_EQ(cell_to_world(9, 1, 7.5f, -1).y, -1) << "outside the grid";
}

struct Counter final : advancer::node_t {
  void advance(const core::step_input_t&) override { ++steps; }
  int steps = 0;
};

TEST(AddNode, KeepsWeakEntriesAndAddsTwiceWhenAskedTwice) {
  linear::simplex::container_t<advancer::node_t> advancers;
  auto counter = std::make_shared<Counter>();
  // `add_node` returns the list, which allows the nesting. The same node is entered twice and so
  // advances twice in one walk.
  battle::add_node(battle::add_node(advancers, counter), counter);
  // A null pointer must leave nothing to visit, as the walk below calls each node it is given.
  battle::add_node(advancers, std::shared_ptr<Counter>());
  advancers.for_each([](const auto& node) { node->advance({}); });
  EXPECT_EQ(counter->steps, 2);

  const std::weak_ptr<Counter> gone = counter;
  counter.reset();
  EXPECT_TRUE(gone.expired()) << "the list owns nothing";
  int visited = 0;
  advancers.for_each([&](const auto&) { ++visited; });
  // Entries whose node is gone are passed over, not handed out as null.
  EXPECT_EQ(visited, 0);
}

}  // namespace
