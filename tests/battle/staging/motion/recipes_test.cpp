/*
 * Checks the chains that the push functions append to a unit's queue: which nodes a path turns
 * into, and what a hit, a dodge, a dash or a flash does to the figure over time. A push takes the
 * node to append behind and returns the new tail, or the same node when there is nothing to do.
 * The timing gives the moments of the hits and the end, counted from the start of the chain, and
 * the tests step up to either side of them.
 */
#include "battle/staging/recipes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <typeinfo>
#include <vector>

#include "battle/staging/motion/motion_scene.h"
#include "battle/staging/motion/move.h"
#include "effect/support/effect_test.h"

namespace {

using namespace velmo::battle::motion;
using velmo::grid::grid_i;
using velmo::multi_queue::node_t;
using velmo::puppet::timing_t;
namespace facing = velmo::grid::facing;

constexpr float pi = std::numbers::pi_v<float>;

using Recipes = MotionScene;

// A null tail comes back as null, so a caller can pass the result of one push to the next without
// a check in between.
TEST_F(Recipes, NothingIsAppendedBehindNothing) {
  const unit_ptr unit = PlaceUnit({0, 0});
  container_t& motions = MotionsOf(unit);
  EXPECT_EQ(push_wait_time(nullptr, 1), nullptr);
  EXPECT_EQ(push_turn(motions, nullptr, 0), nullptr);
  EXPECT_EQ(push_move(motions, nullptr, {0, 0}, {{0, 0}, {1, 0}}), nullptr);
  EXPECT_EQ(push_hit_reaction(motions, nullptr, {}, 1, false), nullptr);
  EXPECT_EQ(motions.push(nullptr, astute_t{}, {}, 0), nullptr);
  EXPECT_EQ(push_photogene(motions, nullptr), nullptr);
}

TEST_F(Recipes, APathBecomesAStepForEachCellByTheHeightOfItsBorder) {
  const unit_ptr unit = PlaceUnit({2, 1});
  container_t& motions = MotionsOf(unit);
  const node_t::pointer_t gate = motions.gate();
  EXPECT_EQ(push_move(motions, gate, {2, 1}, {{2, 1}}), gate) << "one cell is no path";
  EXPECT_TRUE(gate->followers().empty());

  // The gate is still held here, so the chain hangs behind it unstarted and can be walked through
  // its followers.
  push_move(motions, gate, {2, 1}, {{2, 1}, {3, 1}, {4, 1}, {3, 1}});
  std::vector<const std::type_info*> kinds;
  for (const node_t* node = gate.get(); !node->followers().empty(); node = node->followers().front().get()) {
    kinds.push_back(&typeid(*node->followers().front()));
  }
  // Cell by cell: onto 2 and on to 3 on the flat are walks, 3 to 4 climbs the ledge and is a jump,
  // 4 back to 3 falls and is a drop.
  const std::vector<const std::type_info*> expected{&typeid(walk_t), &typeid(walk_t), &typeid(jump_t), &typeid(drop_t)};
  EXPECT_EQ(kinds, expected) << "the first step is onto the unit's own cell";
}

// The reaction starts at 0.4 and ends at 1.4: after the last hit at 0.9 the motion has only 0.3 s
// left, so the half second decides. The checks fall at 0.35, 0.45, 1.35 and 1.45.
TEST_F(Recipes, AHitUnitReactsFromTheFirstHitPastTheLast) {
  const unit_ptr unit = PlaceUnit({0, 0});
  const timing_t timing{.launch = 0.1, .end = 1.2, .hits = {0.4, 0.9}};
  const struct {
    bool hold;
    // The holding case has to come last: it leaves the unit in DAMAGE, while each round expects
    // STAND before its first hit.
    const char* at_1_45;
  } cases[] = {{false, "STAND"}, {true, "DAMAGE"}};
  for (const auto& c : cases) {
    push_hit_reaction(MotionsOf(unit), MotionsOf(unit).joined(), timing, 1, c.hold);
    RunFor(0.35);
    EXPECT_EQ(FigureOf(unit).passive().name, "STAND");
    RunFor(0.1);
    EXPECT_EQ(FigureOf(unit).passive().name, "DAMAGE");
    RunFor(0.9);
    EXPECT_EQ(FigureOf(unit).passive().name, "DAMAGE") << "the rest of the motion, but half a second past the last hit";
    RunFor(0.1);
    EXPECT_EQ(FigureOf(unit).passive().name, c.at_1_45) << c.hold;
  }
}

TEST_F(Recipes, AnotherReactionShowsOverAHeldDamage) {
  const unit_ptr unit = PlaceUnit({0, 0});
  const timing_t timing{.launch = 0.1, .end = 1.2, .hits = {0.4}};
  {
    // The block ends the gate's life before the next push, because what is joined behind the queue
    // waits for its open branches.
    const node_t::pointer_t gate = MotionsOf(unit).gate();
    EXPECT_EQ(push_hit_reaction(MotionsOf(unit), gate, timing, 0, true), gate) << "kind 0 shows nothing";
  }
  // Kind 2 plays BASIC from the hit at 0.4. With the hold set, DAMAGE is what remains when it is
  // over, here looked at after 1.5 s.
  push_hit_reaction(MotionsOf(unit), MotionsOf(unit).joined(), timing, 2, true);
  RunFor(0.5);
  EXPECT_EQ(FigureOf(unit).passive().name, "BASIC");
  RunFor(1.0);
  EXPECT_EQ(FigureOf(unit).passive().name, "DAMAGE");
}

// The hit at 0.01 comes too early for any lead time, so the wait is cut to zero and the figure is
// already aside before the first step. Only the figure moves; the unit's cell stays the same.
TEST_F(Recipes, AUnitStepsAsideAtTheHitAndBack) {
  const unit_ptr unit = PlaceUnit({1, 1});
  const timing_t timing{.launch = 0, .end = 1.0, .hits = {0.01}};
  MotionsOf(unit).push(MotionsOf(unit).joined(), astute_t{}, timing, 0);
  EXPECT_NEAR(CellPosition(unit).y, 1 - 0.45f, 1e-5f) << "at once: the wait before it is not negative";
  EXPECT_DOUBLE_EQ(FigureOf(unit).evaluate_alpha(), 0.6);
  RunFor(0.95);
  EXPECT_EQ(CellPosition(unit), (math::Vector3{1, 1, 0}));
  EXPECT_EQ(unit->cell, (grid_i{1, 1}));
}

// The dash is over within the push, with no step before the checks. It stops 0.2 short of the cell
// at 2, and the unit ends facing west although it went east.
TEST_F(Recipes, ACoverDashLeavesAfterImagesAndEndsBesideTheCell) {
  const unit_ptr unit = PlaceUnit({0, 0});
  const timing_t timing{.launch = 0, .end = 1.0};
  MotionsOf(unit).push(MotionsOf(unit).joined(), cover_t{}, timing, pi / 2, {2, 0}, false);
  // 1.8 cells make two after-images, at 0.75 powers of a half and of one of the way back to the start.
  const double first = 0.8 - 0.4 * std::pow(0.5, 0.75);
  EXPECT_NEAR(FigureOf(unit).evaluate_alpha(), first * 0.4, 1e-6);
  EXPECT_NEAR(CellPosition(unit).x, 1.8f, 1e-5f);
  EXPECT_EQ(unit->facing, facing::west);
}

// Column 5 of row 3 has no ground. The unit keeps its place and stays opaque, so no after-images
// were started either.
TEST_F(Recipes, ThereIsNoDashToACellWithoutGround) {
  const unit_ptr unit = PlaceUnit({3, 3});
  MotionsOf(unit).push(MotionsOf(unit).joined(), cover_t{}, timing_t{.end = 1.0}, pi / 2, {5, 3}, false);
  EXPECT_EQ(CellPosition(unit), (math::Vector3{3, 3, 0}));
  EXPECT_EQ(FigureOf(unit).evaluate_alpha(), 1);
}

// The opacity drops within the push itself and is back to exactly 1 by 0.55 s.
TEST_F(Recipes, ThePoseFlashesEvenWithoutItsMotion) {
  const unit_ptr unit = PlaceUnit({0, 0});
  push_photogene(MotionsOf(unit), MotionsOf(unit).joined());
  EXPECT_DOUBLE_EQ(FigureOf(unit).evaluate_alpha(), 0.6);
  RunFor(0.55);
  EXPECT_EQ(FigureOf(unit).evaluate_alpha(), 1);
}

TEST_F(Recipes, AnImmediateEffectShowsOnTheUnit) {
  const unit_ptr unit = PlaceUnit({0, 0});
  const int before = LiveEffectCount();
  push_singly_id(MotionsOf(unit), MotionsOf(unit).joined(), 5);
  // Only growth is asked for, so the effect may be made of more than one live part.
  EXPECT_GT(LiveEffectCount(), before);
}

}  // namespace
