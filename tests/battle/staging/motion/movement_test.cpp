/*
 * Drives units along paths, flights, turns and placements, and checks where the figure is, which
 * cell and facing the unit ends with and how long it took. Most tests build a chain behind the
 * unit's joined node, let go of their own strong pointers and then step the battle, with a weak
 * pointer telling when the last node has ended. The overshoot that one step hands to the next
 * lives outside the nodes in `move_carry`, which has to be back at zero when a path is done.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "battle/staging/motion/fly.h"
#include "battle/staging/motion/motion_scene.h"
#include "battle/staging/motion/move.h"
#include "battle/staging/motion/pose.h"
#include "battle/staging/recipes.h"

namespace {

using namespace velmo::battle::motion;
using velmo::grid::grid_i;
namespace facing = velmo::grid::facing;

// Four of the quarter levels in the scene's height rows, so the ledge at column 4 of row 1 stands
// exactly this high.
constexpr float level = velmo::grid::level_height;

using Movement = MotionScene;

TEST_F(Movement, AWalkOfOneCellTakesAFifthOfASecond) {
  const unit_ptr unit = PlaceUnit({0, 0}, facing::south);
  // The returned pointer is kept only as a weak one: a strong one held here would stop `last` from
  // ever expiring.
  const std::weak_ptr<void> last = push_move(MotionsOf(unit), MotionsOf(unit).joined(), {0, 0}, {{0, 0}, {1, 0}});
  Step(0.1);
  EXPECT_NEAR(CellPosition(unit).x, 0.5f, 1e-4f) << "the step onto its own cell passes its frame on";
  EXPECT_EQ(unit->cell, (grid_i{0, 0}));
  Step(0.1);
  EXPECT_TRUE(last.expired());
  EXPECT_EQ(CellPosition(unit).x, 1.0f);
  EXPECT_EQ(unit->cell, (grid_i{1, 0}));
  EXPECT_EQ(unit->facing, facing::east);
  EXPECT_EQ(move_carry, 0);
}

// At 0.2 s a cell, 0.3 s is one cell and a half: the first step needs 0.05 s of the second frame
// and the other 0.1 s goes into the next cell. If that rest were dropped, the figure would stand
// at 1.0.
TEST_F(Movement, StepsOfOnePathRunOnWithoutAPause) {
  const unit_ptr unit = PlaceUnit({0, 0});
  push_move(MotionsOf(unit), MotionsOf(unit).joined(), {0, 0}, {{0, 0}, {1, 0}, {2, 0}, {2, 1}});
  Step(0.15);
  Step(0.15);
  EXPECT_NEAR(CellPosition(unit).x, 1.5f, 1e-4f) << "the second step takes over the first one's overshoot";
  Step(0.15);
  // The four frames add up to 0.61 s, just over the 0.6 s that three cells take, so rounding
  // cannot leave the last step open.
  Step(0.16);
  EXPECT_EQ(unit->cell, (grid_i{2, 1}));
  EXPECT_EQ(unit->facing, facing::south);
  EXPECT_EQ(move_carry, 0);
}

TEST_F(Movement, AJumpArcsOverTheLedgeAndIsSlowedByTheClimb) {
  const unit_ptr unit = PlaceUnit({3, 1});
  const std::weak_ptr<void> last = push_move(MotionsOf(unit), MotionsOf(unit).joined(), {3, 1}, {{3, 1}, {4, 1}});
  float highest = 0;
  double elapsed = 0;
  while (!last.expired() && elapsed < 1) {
    Step(0.001);
    elapsed += 0.001;
    highest = std::max(highest, FigureOf(unit).position().y);
  }
  // Four quarter levels stretch the airborne three quarters of a fifth of a second by 4^(1/6).
  EXPECT_NEAR(elapsed, 0.2 * (0.75 * std::pow(4.0, 1.0 / 6) + 0.25), 0.003);
  EXPECT_NEAR(highest, level + 0.5f, 0.05f) << "a tenth of a cell over the higher side";
  EXPECT_EQ(FigureOf(unit).position().y, level);
  EXPECT_EQ(unit->cell, (grid_i{4, 1}));
}

TEST_F(Movement, AJumpBetweenEqualLevelsIsNotSlowed) {
  const unit_ptr unit = PlaceUnit({0, 0});
  auto jump = MotionsOf(unit).joined()->emplace<jump_t>(*unit, grid_i{1, 0}, true);
  const std::weak_ptr<void> node = jump;
  // RunUntilGone waits for the node to expire; with `jump` still held it would run on to its limit
  // of 10 s.
  jump.reset();
  EXPECT_NEAR(RunUntilGone(node), 0.2, 0.002);
}

TEST_F(Movement, ADropOffALedgeFallsAndLandsOnTheDestination) {
  const unit_ptr unit = PlaceUnit({4, 1}, facing::west);
  ASSERT_EQ(FigureOf(unit).position().y, level);
  const std::weak_ptr<void> last = push_move(MotionsOf(unit), MotionsOf(unit).joined(), {4, 1}, {{4, 1}, {3, 1}});
  bool above_ground_in_the_air = true;
  double elapsed = 0;
  while (!last.expired() && elapsed < 1) {
    Step(0.005);
    elapsed += 0.005;
    const math::Vector3 at = CellPosition(unit);
    // Only the way past the border at 3.5 counts: before it the figure is over the ledge, and at
    // 3.0 it has landed at height 0.
    if (at.x < 3.5f && at.x > 3.0f) above_ground_in_the_air &= at.z > 0;
  }
  EXPECT_TRUE(above_ground_in_the_air) << "the figure falls in an arc, not straight down the ledge";
  EXPECT_GT(elapsed, 0.2) << "time runs slower in the fall";
  EXPECT_EQ(CellPosition(unit), (math::Vector3{3, 1, 0}));
  EXPECT_EQ(unit->cell, (grid_i{3, 1}));
}

TEST_F(Movement, AHoveringUnitFliesTheWholePathOverTheGround) {
  const unit_ptr unit = PlaceUnit({1, 1});
  unit->hover_height = 1;
  auto flight = push_move(MotionsOf(unit), MotionsOf(unit).joined(), {1, 1}, {{1, 1}, {2, 1}, {3, 1}, {4, 1}});
  // A hovering unit gets one flight node for the whole path in place of a step for each cell.
  ASSERT_NE(dynamic_cast<fly_t*>(flight.get()), nullptr);
  const std::weak_ptr<void> node = flight;
  flight.reset();
  float lowest_clearance = 10;
  double elapsed = 0;
  while (!node.expired() && elapsed < 2) {
    Step(0.01);
    elapsed += 0.01;
    const math::Vector3 at = CellPosition(unit);
    // The frame that ends the flight is left out, so the minimum covers the flight alone.
    if (!node.expired()) {
      lowest_clearance = std::min(lowest_clearance, at.z - velmo::grid::height_at({at.x, at.y}, 0));
    }
  }
  EXPECT_NEAR(elapsed, 0.6, 0.015) << "three cells at five a second";
  EXPECT_GE(lowest_clearance, 0.5f - 1e-4f) << "half the hover height at least";
  EXPECT_EQ(CellPosition(unit), (math::Vector3{4, 1, level + 1}));
  EXPECT_EQ(unit->cell, (grid_i{4, 1}));
}

// Distances run along the path: the middle of cell 4 is at 2 and its borders at 1.5 and 2.5. The
// top begins and ends 0.0001 inside those borders, on the high side.
TEST_F(Movement, AFlightFollowsTheUpperOutlineOfTheGround) {
  const unit_ptr unit = PlaceUnit({2, 1});
  unit->hover_height = 1;
  // Over the ledge at column 4 and back: the outline is a rise, a flat top and a descent.
  auto flight =
      MotionsOf(unit).gate()->emplace<fly_t>(*unit, std::vector<grid_i>{{2, 1}, {3, 1}, {4, 1}, {3, 1}, {2, 1}});
  // `begin` is called directly and no time is stepped after it, so the outline is read before the
  // flight has moved on.
  ASSERT_TRUE(flight->begin(*unit, flight));
  ASSERT_EQ(flight->profile().size(), 3u);
  const fly_t::segment_t& rise = flight->profile().begin()->second;
  const fly_t::segment_t& top = std::next(flight->profile().begin())->second;
  EXPECT_EQ(rise.start_height, 1.0f) << "the whole hover height at the ends, half of it between";
  EXPECT_NEAR(top.start, 1.5001, 1e-9);
  EXPECT_NEAR(top.end, 2.4999, 1e-9) << "of equally high samples, the later one splits";
  EXPECT_EQ(top.start_height, level + 0.5f);
  EXPECT_EQ(top.end_height, level + 0.5f);
}

// A single cell has no length to fly, which `begin` reports by returning false.
TEST_F(Movement, APathOfOneCellDoesNotFly) {
  const unit_ptr unit = PlaceUnit({2, 1});
  auto flight = MotionsOf(unit).gate()->emplace<fly_t>(*unit, std::vector<grid_i>{{2, 1}});
  EXPECT_FALSE(flight->begin(*unit, flight));
}

TEST_F(Movement, TurningAndPlacingBringTheUnitInLine) {
  const unit_ptr unit = PlaceUnit({0, 0});
  unit->hover_height = 0.5f;
  auto tail = push_turn(MotionsOf(unit), MotionsOf(unit).joined(), facing::north);
  tail = push_repos(MotionsOf(unit), tail, {4, 1}, -1);
  // Turning and placing take no time, so both have run once the tail is let go; no step comes
  // before the checks.
  tail.reset();
  EXPECT_EQ(CellPosition(unit), (math::Vector3{4, 1, level + 0.5f}));
  EXPECT_EQ(unit->cell, (grid_i{4, 1}));
  EXPECT_EQ(unit->facing, facing::north) << "-1 keeps the facing";
  push_repos(MotionsOf(unit), MotionsOf(unit).joined(), {2, 2}, facing::west);
  EXPECT_EQ(unit->facing, facing::west);
  EXPECT_FLOAT_EQ(FigureOf(unit).yaw(), -std::numbers::pi_v<float>);
}

// The first argument turns about the vertical, a quarter turn taking z to x. The second tilts, a
// negative angle pointing up, and the third is the length along z.
TEST(Pose, TurnsAPointAlongZByPitchAndYaw) {
  const math::Vector3 east = transform_by_pose(std::numbers::pi_v<float> / 2, 0, 2);
  EXPECT_NEAR(east.x, 2, 1e-6);
  EXPECT_NEAR(east.z, 0, 1e-6);
  const math::Vector3 up = transform_by_pose(0, -std::numbers::pi_v<float> / 2, 3);
  EXPECT_NEAR(up.y, 3, 1e-6);
  EXPECT_EQ(transform_by_pose(1, 1, 0), (math::Vector3{0, 0, 0}));
}

}  // namespace
