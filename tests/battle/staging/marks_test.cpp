/*
 * Pins down when marks read the units they refer to. A units marker turns its weak list into marks
 * at the first question and keeps them, and a mark reads its body from the figure at the first
 * mark_body and keeps that too. The body tests then place points between foot and head, or on the
 * ground of the global grid, and the last test covers the marker that holds a single mark.
 */
#include "battle/staging/marks/mark.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "battle/grid/grid.h"
#include "battle/grid/test_grid.h"
#include "battle/staging/staging_scene.h"
#include "field/puppet/puppet3d.h"

namespace {

using namespace velmo::battle;

constexpr float nan = std::numeric_limits<float>::quiet_NaN();

using Marks = StagingScene;

std::vector<unit::unit_t*> UnitsOf(marker_t& marker) {
  std::vector<unit::unit_t*> units;
  marker.for_each([&](const mark_t& mark) { units.push_back(mark.unit); });
  return units;
}

/// A weak pointer to the unit that expires when the holder does, while the unit itself stays.
std::weak_ptr<unit::unit_t> Borrowed(const std::shared_ptr<void>& holder, unit::unit_t* unit) {
  // The aliasing constructor shares the holder's reference count but points at the unit. The
  // shared pointer made here is a temporary, so the weak one keeps nothing alive.
  return std::shared_ptr<unit::unit_t>(holder, unit);
}

TEST_F(Marks, AUnitsMarkerHoldsTheUnitsThatLiveAtItsFirstUse) {
  auto second = std::make_shared<int>(), third = std::make_shared<int>();
  const std::vector<std::weak_ptr<unit::unit_t>> list{targets[0], Borrowed(second, targets[1].get()),
                                                      Borrowed(third, targets[2].get())};
  second.reset();

  weak_units_marker_t marker(list);
  // This question builds the marks: the second unit has expired and drops out, while the third,
  // released just afterwards, stays in.
  EXPECT_EQ(marker.size(), 2);
  third.reset();
  EXPECT_EQ(UnitsOf(marker), (std::vector<unit::unit_t*>{targets[0].get(), targets[2].get()}))
      << "built once, at the first question";
  EXPECT_EQ(marker.front()->unit, targets[0].get());
  // The flag says that the body has not been read from the figure yet; mark_body clears it, even
  // on a const mark.
  EXPECT_TRUE(marker.front()->stale);
}

TEST_F(Marks, AnEmptyOrExpiredListHasNoMarks) {
  // Default-constructed weak pointers lock to null just as expired ones do.
  const std::vector<std::weak_ptr<unit::unit_t>> empty, expired(3);
  for (const auto* list : {&empty, &expired}) {
    weak_units_marker_t marker(*list);
    EXPECT_TRUE(marker.empty());
    EXPECT_EQ(marker.size(), 0);
    EXPECT_EQ(marker.begin(), marker.end());
    EXPECT_TRUE(UnitsOf(marker).empty());
  }
}

TEST_F(Marks, TheBodyIsTakenOnceFromTheFigure) {
  const mark_t mark = mark_t::on_unit(targets[0].get());
  const body_t first = mark_body(mark);
  EXPECT_FALSE(mark.stale);
  EXPECT_EQ(first.foot, targets[0]->puppet->position());
  EXPECT_GT(first.head.y, first.foot.y) << "the top of the figure";
  // The figure moves 5 units after its body was taken, and the mark must still answer with the old
  // foot.
  targets[0]->puppet->model()->set_position(first.foot + math::Vector3{5, 0, 0});
  EXPECT_EQ(mark_body(mark).foot, first.foot);
}

TEST(BodyPoint, RatiosRunFromFootToHeadAndNaNIsTheGround) {
  LayTestGrid({"44", "44"}, {"GG", "GG"});
  const float ground = velmo::grid::level_height;  // Four quarter levels.
  const body_t body{{2, 5, -3}, {4, 9, -3}};
  EXPECT_EQ(body_point(body, 0), body.foot);
  EXPECT_EQ(body_point(body, 1), body.head);
  // Halfway, x is (2 + 4) / 2 = 3 and y is (5 + 9) / 2 = 7.
  EXPECT_EQ(body_point(body, 0.5f), (math::Vector3{3, 7, -3}));
  // NaN keeps the foot's x and z and takes y from the grid instead of the body.
  EXPECT_EQ(body_point(body, nan), (math::Vector3{2, ground, -3}));
  // An x of 20 is beyond the two-by-two grid, so there is no ground to read and the height comes
  // back as NaN.
  const body_t off_grid{{20, 5, -3}, {20, 9, -3}};
  EXPECT_TRUE(std::isnan(body_point(off_grid, nan).y));
  // Foot and head coincide, so the ratio makes no difference, even beyond 1.
  const body_t place{{1, 2, -1}, {1, 2, -1}};
  for (const float t : {0.0f, 0.3f, 1.0f, 7.0f}) EXPECT_EQ(body_point(place, t), place.foot) << t;
  EXPECT_EQ(body_lerp(body, 0.25f), (math::Vector3{2.5f, 6, -3}));
  // The grid is global; clearing it keeps this layout out of later tests.
  velmo::grid::grid_state() = {};
}

TEST(SingleMarker, VisitsItsMarkOnceAndAnEmptyVisitorIsAnError) {
  single_marker_t marker(mark_t::at_place({1, 2, 3}));
  int visits = 0;
  marker.for_each([&](const mark_t& mark) {
    ++visits;
    EXPECT_EQ(mark.pos, (math::Vector3{1, 2, 3}));
    EXPECT_EQ(mark.foot, mark.head);
    EXPECT_EQ(mark.unit, nullptr);
  });
  EXPECT_EQ(visits, 1);
  EXPECT_EQ(marker.size(), 1);
  EXPECT_EQ(marker.end() - marker.begin(), 1);
  // Calling an empty std::function throws, and the marker passes that on instead of skipping the
  // visit.
  EXPECT_THROW(marker.for_each(mark_visitor_t()), std::bad_function_call);
}

}  // namespace
