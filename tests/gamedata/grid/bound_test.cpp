/*
 * Writes a small "btBound" document for each test, then checks which cells a bound covers, how
 * they turn with a facing and how they grow. `Cells` lists the offsets from the origin, and their
 * order counts: by row, then by column.
 */
#include <gmock/gmock.h>

#include "gamedata/grid/bound_table.h"
#include "gamedata/support/tables.h"

namespace velmo::grid {
namespace {

using cells_t = std::vector<grid_i>;

cells_t Cells(const bound_t& bound, int32_t facing) { return shifted_by(bound.offsets(facing), {0, 0}); }

struct Bounds : testing::Test {
  Bounds() {
    // After the leading number come x, y pairs. In 12 the repeated 1,0, the pair with "x" and the
    // lone 9 add no cell, and the later "012" does not replace it.
    WriteDocument(folder, "btBound", R"({"12": [0, 0,-1, 1,0, 0,1, -1,0, 1,0, "x",5, 9], "012": [0, 0,0],
                                         "13": [3, 0,-1, 1,-2], "zero": [0, 1,1], "14": [0]})");
  }

  GameFolder folder;
};

TEST_F(Bounds, AreReadSortedAndOnceEach) {
  EXPECT_FALSE(find_bound(12));
  const bound_t cross = bound_for(12);
  EXPECT_EQ(Cells(cross, facing::west), (cells_t{{0, -1}, {-1, 0}, {1, 0}, {0, 1}}));
  // Far edges are one past the last cell: columns -1 to 1 give -1 and 2, just as the single
  // distance 1 gives {1, 2} below.
  EXPECT_EQ(cross.extent(), (math::Rect{-1, -1, 2, 2}));
  EXPECT_EQ(cross.distance_range(), (bound_t::distances_t{1, 2}));
  EXPECT_FALSE(bound_for(0) || bound_for(14));
  EXPECT_EQ(bound_for(14).distance_range(), (bound_t::distances_t{0, 0}));
}

TEST_F(Bounds, TurnWithTheUnit) {
  const bound_t hook = bound_for(13);
  EXPECT_EQ(Cells(hook, facing::east), (cells_t{{1, 0}, {2, 1}}));
  // South negates both coordinates, so 1,-2 becomes -1,2.
  EXPECT_EQ(Cells(hook, facing::south), (cells_t{{0, 1}, {-1, 2}}));
  EXPECT_EQ(shifted_by(hook.offsets(facing::west), {10, 20}), (cells_t{{8, 19}, {9, 20}}));
  EXPECT_EQ(hook.all_offsets().size(), 8u);
  EXPECT_TRUE(hook.offsets(5).empty());
  EXPECT_EQ(hook.extent(), (math::Rect{-2, -2, 3, 3}));
}

TEST_F(Bounds, GrowOutwardsOrForwards) {
  const bound_t cross = bound_for(12);
  EXPECT_EQ(grown_by(cross, 1).all_offsets().size(), 12u);
  // This bound grows forwards only: 0,-1 adds 0,-2, and 1,-2 adds 1,-3.
  EXPECT_EQ(Cells(grown_by(bound_for(13), 1), facing::north), (cells_t{{1, -3}, {0, -2}, {1, -2}, {0, -1}}));
  EXPECT_EQ(grown_by(cross, -3).body(), cross.body());
  EXPECT_EQ(grown_by(cross, 0x7FFFFFFF).distance_range(), (bound_t::distances_t{1, max_rings + 2}));

  const bound_t held = grown_by(cross, 2);
  for (int rings = 3; rings < 9; ++rings) grown_by(cross, rings);
  EXPECT_EQ(grown_by(grown_by(cross, 1), 1).body(), held.body());
}

}  // namespace
}  // namespace velmo::grid
