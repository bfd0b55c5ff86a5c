/*
 * Checks the collection of territories, its sorted cache of cells and the shapes that supply those
 * cells. Adding or removing a territory makes the cache out of date, and the next request for the
 * cells rebuilds it. Visitors return false to go on to the next element. The tests also cover the
 * shared token that hides all territories and the search for cells within a radius, which is
 * bounded by the grid.
 */
#include "battle/territory/territories.h"

#include <gtest/gtest.h>

#include "battle/grid/test_grid.h"
#include "vlib/object/pre_shared.h"

namespace velmo::battle::territory {
namespace {

using grid::grid_i;

/// A rectangle that counts how often it is shown and hidden.
class lamp_t : public rect_territory_t {
 public:
  lamp_t(const std::shared_ptr<lamp_t>& self, int32_t x0, int32_t y0, int32_t x1, int32_t y1)
      : rect_territory_t(self, x0, y0, x1, y1) {}
  // Counts calls, not changes, so a needless second hide or show is noticed.
  void set_visible(bool visible) override { (visible ? shown : hidden)++; }
  bool accepts(const unit::unit_t&) override { return true; }
  int shown = 0, hidden = 0;
};

class dots_t : public points_territory_t {
 public:
  using points_territory_t::points_territory_t;
  bool accepts(const unit::unit_t&) override { return true; }
};

TEST(Territories, CacheHoldsEveryCellOnceInGridOrder) {
  auto territories = std::make_shared<territories_t>();
  territories->add(pre_shared::make<lamp_t>(-1, -1, 1, 1));
  territories->add(pre_shared::make<lamp_t>(1, 0, 2, 0));
  // Nine cells and two more, with (1, 0) in both, make ten. They are ordered by row, then by
  // column, and negative cells are kept.
  const std::vector<grid_i> expected{{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {0, 0},
                                     {1, 0},   {2, 0},  {-1, 1}, {0, 1},  {1, 1}};
  EXPECT_EQ(territories->cells(), expected);
  EXPECT_TRUE(territories->holds_cell({-1, -1}));
  EXPECT_FALSE(territories->holds_cell({2, 1}));
}

TEST(Territories, RemoveEmptiesTheEntryAndTheNextRebuildDropsIt) {
  auto territories = std::make_shared<territories_t>();
  const auto first = pre_shared::make<lamp_t>(0, 0, 0, 0);
  const auto second = pre_shared::make<lamp_t>(1, 1, 1, 1);
  territories->add(first);
  territories->add(second);
  territories->rebuild_cells();
  const auto stranger = pre_shared::make<lamp_t>(5, 5, 5, 5);
  // Removing a territory that was never added hands the pointer back and leaves the cache valid.
  EXPECT_EQ(territories->remove(stranger.get()), stranger.get());
  EXPECT_FALSE(territories->dirty);
  territories->remove(first.get());
  EXPECT_TRUE(territories->dirty);
  // Asking for the cells rebuilds the cache, which also drops the emptied entry before for_each()
  // runs.
  EXPECT_EQ(territories->cells(), (std::vector<grid_i>{{1, 1}}));
  std::vector<territory_t*> visited;
  territories->for_each([&](territory_t& t) {
    visited.push_back(&t);
    return false;
  });
  EXPECT_EQ(visited, std::vector<territory_t*>{second.get()});
}

TEST(Territories, HideTokenIsSharedAndShowsAgainOnce) {
  auto territories = std::make_shared<territories_t>();
  const auto lamp = pre_shared::make<lamp_t>(0, 0, 0, 0);
  territories->add(lamp);
  auto first = territories->hide_cockpit();
  auto second = territories->hide_cockpit();
  EXPECT_EQ(first, second);
  const auto late = pre_shared::make<lamp_t>(1, 1, 1, 1);
  territories->add(late);
  EXPECT_EQ(late->hidden, 1);  // Starts hidden.
  // Both variables own the same token, so nothing is shown until the second one lets go.
  first.reset();
  second.reset();
  EXPECT_EQ(lamp->shown, 2);  // When added, and once at the end.
  EXPECT_EQ(lamp->hidden, 1);
  EXPECT_EQ(late->shown, 1);
}

TEST(Territories, EmptyVisitorVisitsNothing) {
  const auto lamp = pre_shared::make<lamp_t>(0, 0, 3, 3);
  EXPECT_FALSE(lamp->any_cell({}));
  // Built directly with an empty self pointer; the cell queries below do not need one.
  dots_t points({}, {{2, 1}, {0, 1}, {0, 1}});
  EXPECT_FALSE(points.any_cell({}));
  std::vector<grid_i> order;
  points.any_cell([&](grid_i c) {
    order.push_back(c);
    return false;
  });
  EXPECT_EQ(order, (std::vector<grid_i>{{0, 1}, {0, 1}, {2, 1}}));  // Sorted, duplicates kept.
  EXPECT_TRUE(points.contains({2, 1}));
}

TEST(Territories, CentreOfRectangle) {
  const auto lamp = pre_shared::make<lamp_t>(1, 2, 4, 2);
  // The middle of columns 1 and 4 is 2.5, so the centre may lie between cells.
  EXPECT_EQ(lamp->center(), (grid::grid_f{2.5f, 2.0f}));
}

TEST(Territories, CellsWithinARadiusStayInTheGrid) {
  LayOpenGrid(5, 3);
  std::vector<grid_i> cells;
  append_cells_within(cells, {0, 0}, 1);
  // Distance is counted in steps along rows and columns: (1, 1) is two steps away and left out.
  EXPECT_EQ(cells, (std::vector<grid_i>{{0, 0}, {1, 0}, {0, 1}}));
  cells.clear();
  append_cells_within(cells, {-1, 0}, 1);  // A unit beside the grid reaches into it.
  // The function appends, so each case has to clear the list first.
  EXPECT_EQ(cells, (std::vector<grid_i>{{0, 0}}));
  cells.clear();
  append_cells_within(cells, {2, 1}, 0xffffffff);  // A radius of -1 in the file: every cell, no more.
  // The whole grid of 5 x 3 cells, each once.
  EXPECT_EQ(cells.size(), 15u);
}

}  // namespace
}  // namespace velmo::battle::territory
