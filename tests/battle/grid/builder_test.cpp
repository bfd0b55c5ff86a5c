/*
 * Builds battle grids from generated walk meshes and from the sample garden, and checks their
 * cells, heights, corners and terrain. Files are written into a game folder first, then a build is
 * started and finished, and the result is read from the global grid state. Cells are 5 units wide,
 * and heights count in quarter levels of 0.625.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "battle/grid/builder.h"
#include "battle/grid/grid.h"
#include "battle/grid/search.h"
#include "field/collision/collision.h"
#include "field/support/ground_meshes.h"
#include "gamedata/support/tables.h"

namespace {

using namespace velmo::grid;
using math::Vector2;

struct GridBuild : testing::Test {
  // The grid and the collision data are global and would otherwise carry over into the next test.
  ~GridBuild() override {
    clear_grid();
    Collision_Release(nullptr);
  }

  void WriteWalkMesh(const GroundMesh& mesh, std::string_view map = "test") const {
    folder.write("mesh\\map\\" + std::string(map) + "way.x", mesh.file());
  }

  /// Copies a file of the sample installation.
  void CopySample(const std::string& path, const std::string& game_path) const {
    std::ifstream in(std::filesystem::path(SAMPLE_GAME) / path, std::ios::binary);
    ASSERT_TRUE(in) << path;
    folder.write(game_path, std::string(std::istreambuf_iterator<char>(in), {}));
  }

  // The load result is checked first, because finish() throws after a failed load.
  static void Build(std::string_view map = "test") {
    grid_build_t build = start_grid_build(map);
    ASSERT_GE(build.load_result, 0);
    build.finish();
  }

  GameFolder folder;
};

TEST_F(GridBuild, TheSampleGardenHasItsLevelsAndItsPond) {
  CopySample("mesh/map/gardenway.x", "mesh\\map\\gardenway.x");
  CopySample("data/btGrid.dat", "data\\btGrid.dat");
  // The capital letter differs from the file names, so this also checks that case does not matter.
  Build("Garden");
  const grid_state_t& g = grid_state();
  EXPECT_EQ(g.columns, 14);
  EXPECT_EQ(g.rows, 10);
  EXPECT_EQ(g.origin_x, 0);
  EXPECT_EQ(g.origin_z, 50);
  EXPECT_EQ(g.ray_top, 11);
  EXPECT_EQ(g.base_height, 0);
  // Row 0 is the map's far row: levels 4 on the left and 3 on the right; the pond at level 0 in rows 5 to 7.
  const struct {
    grid_i cell;
    int32_t level, terrain;
  } cells[] = {{{0, 0}, 16, 1}, {{13, 0}, 12, 1}, {{10, 2}, 8, 1}, {{2, 5}, 0, 2},
               {{5, 7}, 0, 2},  {{6, 5}, 8, 1},   {{13, 9}, 4, 1}, {{0, 4}, 8, 1}};
  for (const auto& c : cells) {
    EXPECT_EQ(height_level(c.cell), c.level) << c.cell.x << ", " << c.cell.y;
    EXPECT_EQ(terrain_at(c.cell), c.terrain) << c.cell.x << ", " << c.cell.y;
  }
  // Heights lie 0.05 above the ground. Across, 3 * 5 + 2.5 = 17.5; rows run down from the origin,
  // so z is 50 - 6 * 5 - 2.5 = 17.5.
  EXPECT_FLOAT_EQ(cell_at({3, 6})->centre.y, 0.05f);
  EXPECT_FLOAT_EQ(cell_at({3, 6})->centre.x, 17.5f);
  EXPECT_FLOAT_EQ(cell_at({3, 6})->centre.z, 17.5f);
  EXPECT_FLOAT_EQ(step_between({1, 6}, {2, 6}), 4) << "a level up from the pond to its bank";

  // Cell (8, 0) lies a level below (7, 0): the corner that they share moves into (8, 0), the other's stays.
  EXPECT_FLOAT_EQ(cell_at({8, 0})->corner[0].x, 40.025f);
  EXPECT_FLOAT_EQ(cell_at({8, 0})->corner[0].y, 7.55f);
  EXPECT_FLOAT_EQ(cell_at({8, 0})->corner[1].x, 45);
  EXPECT_FLOAT_EQ(cell_at({7, 0})->corner[1].x, 40);
  EXPECT_FLOAT_EQ(cell_at({7, 0})->corner[1].y, 10.05f);
}

TEST_F(GridBuild, TheMeshDecidesTheCellsAndTheirOrigin) {
  // A width of 49.6 is 9.92 cells and gives 10, while 49.4 is 9.88 and gives 9. The origin goes to
  // the nearest multiple of 5, halves to the even one: -12.5 gives -10 and -17.5 gives -20.
  const struct {
    float low_x, high_x;
    int32_t columns;
    float origin_x;
  } cases[] = {{0, 49.6f, 10, 0}, {0, 49.4f, 9, 0}, {-12.5f, 0, 2, -10}, {-17.5f, 0, 3, -20}};
  for (const auto& c : cases) {
    WriteWalkMesh(GroundMesh().quad({c.low_x, 0}, {c.high_x, 5}));
    Build();
    EXPECT_EQ(grid_state().columns, c.columns) << c.high_x;
    EXPECT_EQ(grid_state().rows, 1);
    EXPECT_EQ(grid_state().origin_x, c.origin_x) << c.low_x;
  }
}

TEST_F(GridBuild, CellsWithoutGroundLieAtTheLowestPoint) {
  WriteWalkMesh(GroundMesh().quad({0, 0}, {5, 5}, 2).quad({10, 0}, {15, 5}, 1));
  Build();
  const cell_t* hole = cell_at({1, 0});
  ASSERT_NE(hole, nullptr);
  EXPECT_EQ(hole->face, (std::array<int32_t, 4>{-1, -1, -1, -1}));
  EXPECT_FLOAT_EQ(hole->centre.y, 1.05f);
  EXPECT_FLOAT_EQ(hole->corner[2].y, 1.05f);
  EXPECT_FLOAT_EQ(cell_at({0, 0})->centre.y, 2.05f);
  EXPECT_FLOAT_EQ(grid_state().base_height, 1.25f) << "1 is 1.6 quarter levels";
}

TEST_F(GridBuild, TheBaseHeightIsAWholeQuarterLevel) {
  // Rounded to the nearest quarter, halves to the even one: 0.3125 is 0.5 quarters and gives 0,
  // 0.9375 is 1.5 and gives 2 * 0.625 = 1.25.
  const struct { float ground, base; } cases[] = {{1.9f, 1.875f}, {0.3125f, 0}, {0.9375f, 1.25f}, {-0.7f, -0.625f}};
  for (const auto& c : cases) {
    WriteWalkMesh(GroundMesh().quad({0, 0}, {5, 5}, c.ground));
    Build();
    EXPECT_FLOAT_EQ(grid_state().base_height, c.base) << c.ground;
    EXPECT_EQ(height_level({0, 0}), 0) << c.ground;
  }
}

TEST_F(GridBuild, OnlyAHigherNeighbourMovesACorner) {
  // A step of exactly 0.25 still leaves the corner alone; 0.3 moves the lower cell's corner by
  // 0.025.
  for (const float step : {0.25f, 0.3f}) {
    WriteWalkMesh(GroundMesh().quad({0, 0}, {5, 5}, 0).quad({5, 0}, {10, 5}, step));
    Build();
    EXPECT_FLOAT_EQ(cell_at({0, 0})->corner[1].x, step > 0.25f ? 4.975f : 5) << step;
    EXPECT_FLOAT_EQ(cell_at({1, 0})->corner[0].x, 5) << step;
  }
}

TEST_F(GridBuild, FailuresLeaveNoGridBehind) {
  {
    grid_build_t missing = start_grid_build("nowhere");
    EXPECT_LT(missing.load_result, 0);
    EXPECT_THROW(missing.finish(), std::runtime_error);
  }
  WriteWalkMesh(GroundMesh().quad({0, 0}, {10, 5}));
  Build();
  ASSERT_EQ(grid_state().columns, 2);
  // A vertex far away would make millions of cells.
  WriteWalkMesh(GroundMesh().quad({0, 0}, {10, 5}).quad({0, 0}, {1e7f, 5}), "far");
  grid_build_t far = start_grid_build("far");
  EXPECT_LT(far.load_result, 0);
  // Caught by hand, since the message is checked as well as the type.
  try {
    far.finish();
    ADD_FAILURE() << "no error";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "battle collision load error.");
  }
  EXPECT_EQ(grid_state().columns, 2) << "the grid stays as it was";
  EXPECT_EQ(terrain_at({0, 0}), terrain::none) << "no grid file";
}

TEST_F(GridBuild, TheGridFileGivesTheTerrainOfTheMap) {
  WriteWalkMesh(GroundMesh().quad({0, 0}, {15, 10}), "Test");
  // The number after the name fills the map, and a later number applies to the x, y pairs in the
  // list behind it. In the third case 4 goes to (0, 0) and the odd 2 is dropped; 3 skips the pairs
  // off the grid, takes (1.7, 1.2) as (1, 1), and also fills (0, 1). When a name comes twice, the
  // later entry counts.
  const struct {
    const char* json;
    std::vector<int32_t> types;  // Row 0, then row 1.
  } cases[] = {
      {R"([["TEST", 2, 1, [0, 0, 1, 0], 3, [5]], ["other", 4]])", {1, 1, 2, 2, 2, 2}},
      {R"([["test", 2], ["test", 3, 1, [2, 1]]])", {3, 3, 3, 3, 3, 1}},
      {R"([["test", 2, 4, [0, 0, 2], 1, 5, 3, [-1, 0, 3, 0, 0, 2, 1.7, 1.2, 0, 1]]])", {4, 2, 2, 3, 3, 2}},
      {R"([["test", 1, [9], [0, 0]]])", {-1, 1, 1, 1, 1, 1}},
      {R"([["test"], [], 7, ["test", [1]], ["test", 2, [0, 0]]])", {2, 2, 2, 2, 2, 2}},
      {R"([["test", 1, 2, [0, 0], 3]])", {2, 1, 1, 1, 1, 1}},
      {R"({"test": [1]})", {-1, -1, -1, -1, -1, -1}},
  };
  for (const auto& c : cases) {
    WriteDocument(folder, "btGrid", c.json);
    Build("test");
    EXPECT_EQ(terrain_types(), c.types) << c.json;
  }
}

}  // namespace
