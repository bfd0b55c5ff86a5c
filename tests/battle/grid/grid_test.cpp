/*
 * Checks the lookups and conversions of the grid: cells to world positions and back, ground
 * heights, steps between neighbours and the removal of blocked cells. The grid is global, so each
 * test lays its own before it asks or edits anything. Cells are 5 world units wide, columns grow
 * with x and rows grow against z. Where there is no answer, the functions return null, NaN, the
 * unset value or the fallback height passed in.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "battle/grid/grid.h"
#include "battle/grid/test_grid.h"

namespace {

using namespace velmo::grid;

TEST(Grid, CellsOutsideAreNone) {
  LayOpenGrid(3, 2);
  const grid_i outside[] = {{grid_i::unset, 0}, {-1, 0}, {0, -1}, {3, 0}, {0, 2}, {}};
  for (const grid_i c : outside) {
    EXPECT_EQ(cell_at(c), nullptr) << c.x << ", " << c.y;
    EXPECT_EQ(terrain_at(c), terrain::none);
  }
  EXPECT_NE(cell_at({2, 1}), nullptr);
  // Cell centres lie on whole numbers, so the last of three columns reaches from 1.5 up to, but
  // not including, 2.5. The lower edge, -0.5, still belongs to the grid.
  EXPECT_TRUE(is_outside({2.5f, 0}));
  EXPECT_FALSE(is_outside({2.49f, -0.5f}));
  EXPECT_TRUE(is_outside({}));
  const auto unset = to_world({grid_i::unset, 0}, 7);
  EXPECT_TRUE(std::isnan(unset.x));
  EXPECT_EQ(unset.y, 7);
}

TEST(Grid, MapsCellsToTheWorldAndBack) {
  LayOpenGrid(3, 2);
  grid_state().origin_x = -10;
  grid_state().origin_z = 20;
  // The origin is a corner: column 0 is centred at -10 + 2.5, and row 1 at 20 - 1.5 * 5.
  EXPECT_EQ(column_to_world_x(0), -7.5f);
  EXPECT_EQ(row_to_world_z(1), 12.5f);
  EXPECT_EQ(column_to_world_x(0.5f), -5);
  const struct {
    float world;
    int32_t column, row;
  } cases[] = {{-10, 0, 6}, {-5.01f, 0, 5}, {-5, 1, 5}, {20, 6, 0}, {15, 5, 1}};
  for (const auto& c : cases) {
    EXPECT_EQ(world_x_to_column(c.world), c.column) << c.world;
    EXPECT_EQ(world_z_to_row(c.world), c.row) << c.world;
  }
  EXPECT_EQ(world_x_to_column(NAN), grid_i::unset);
  // Halves round upwards, also below zero. A value beyond 32 bits gives unset, as NaN does.
  EXPECT_EQ(round_to_cell(-0.5f), 0);
  EXPECT_EQ(round_to_cell(-0.51f), -1);
  EXPECT_EQ(round_to_cell(3e9f), grid_i::unset);
}

TEST(Grid, HeightsComeFromTheFaceOfEachQuadrant) {
  LayTestGrid({"048"}, {"GGG"});
  cell_t& cell = grid_state().cells[0];
  // A quarter level is 0.625 units, so the four faces lie at 0.625, 1.25, 1.875 and 2.5. The exact
  // centre takes the face towards -y.
  cell.face = {1, 2, 3, 4};  // Quarter levels 1 to 4 towards -y, +x, +y and -x.
  const struct {
    grid_f at;
    float height;
  } cases[] = {{{0, 0}, 0.625f},        {{0.3f, 0}, 1.25f}, {{0, 0.3f}, 1.875f}, {{-0.3f, 0.1f}, 2.5f},
               {{0.1f, -0.3f}, 0.625f}, {{1.2f, 0}, 2.5f},  {{3, 0}, -1}};
  for (const auto& c : cases) EXPECT_FLOAT_EQ(height_at(c.at, -1), c.height) << c.at.x << ", " << c.at.y;
  EXPECT_FLOAT_EQ(to_world({2, 0}, -1).y, 5);
  EXPECT_FLOAT_EQ(ground_at(column_to_world_x(1), row_to_world_z(0), -1).y, 2.5f);
  EXPECT_EQ(ground_at(-1, 0, -1).y, -1);
  EXPECT_EQ(face_height(-1, 0, 0, 3), 3);
  grid_state().face_planes[9] = {1, 0, 0, 0};
  EXPECT_EQ(face_height(9, 0, 0, 3), 3) << "a vertical face";
  // The raise is added to the ground, 2.5 + 2, but not to the fallback of a cell outside.
  EXPECT_FLOAT_EQ(velmo::battle::cell_to_world_raised({1, 0}, 2, -1).y, 4.5f);
  EXPECT_EQ(velmo::battle::cell_to_world_raised({5, 0}, 2, -1).y, -1);
}

TEST(Grid, StepsBetweenCellsCountQuarterLevels) {
  LayTestGrid({"04", "00"}, {"GG", "GG"});
  EXPECT_EQ(step_between({1, 0}, {1, 0}), 0);
  EXPECT_EQ(step_between({0, 1}, {1, 1}), 0);
  // The result is the first cell's height minus the second's, so swapping the cells flips the
  // sign.
  EXPECT_FLOAT_EQ(step_between({1, 0}, {0, 0}), 4);
  EXPECT_FLOAT_EQ(step_between({0, 0}, {1, 0}), -4);
  EXPECT_FLOAT_EQ(step_between({1, 0}, {1, 1}), 4);
  EXPECT_TRUE(std::isnan(step_between({grid_i::unset, 0}, {1, 0}))) << "no cell has no side";
  EXPECT_TRUE(std::isnan(step_between({0, 0}, {0, grid_i::unset})));
}

TEST(Grid, ClearingLeavesNoCellsButTheTerrain) {
  LayOpenGrid(1, 1);
  const extent_t extent = grid_extent();
  // The extent runs between the centres of the outer cells, so a single cell gives a point.
  EXPECT_EQ(extent.min_x, extent.max_x);
  EXPECT_EQ(extent.min_z, extent.max_z);
  clear_grid();
  EXPECT_EQ(cell_at({0, 0}), nullptr);
  EXPECT_EQ(height_at({0, 0}, 5), 5);
  EXPECT_EQ(to_world({0, 0}, 5).y, 5);
  EXPECT_EQ(terrain_types().size(), 1u);
}

TEST(Grid, BlockedCellsAreRemovedButTheStart) {
  LayOpenGrid(3, 1);
  std::vector<grid_i> cells{{2, 0}, {0, 0}, {5, 0}, {1, 0}};
  // (5, 0) is outside and (1, 0) holds a unit. (0, 0) holds one too but stays as the start, and
  // the order of the list is kept.
  velmo::battle::remove_blocked_cells(cells, {2, 2, 0}, {0, 0});
  EXPECT_EQ(cells, (std::vector<grid_i>{{2, 0}, {0, 0}}));
}

}  // namespace
