/*
 * Plays single records of a motion on units and on the map, and checks the state during the hold
 * and after the return. Context puts the hit results and the timing into a play context, Play
 * appends the node for the record to the user's queue, and RunFor passes the time. The results and
 * the timing belong to the fixture, so a test sets them up before it plays a record.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "battle/hud/faders.h"
#include "battle/hud/screen_effects.h"
#include "battle/phase/unit_result.h"
#include "battle/staging/definitions/motion_records.h"
#include "battle/staging/motion/dark.h"
#include "battle/staging/motion/motion_scene.h"
#include "battle/staging/motion/step.h"

namespace {

using namespace velmo::battle;
using velmo::grid::grid_i;
using velmo::puppet::timing_t;
namespace facing = velmo::grid::facing;

// Stands for a hold time that is not given; the hold then lasts to the end of the motion.
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr float level = velmo::grid::level_height;

/// Records of a motion whose end lies one second after their moment.
class TimedRecords : public MotionScene {
 protected:
  // The context points to the fixture's `timing`, so a change to that field reaches the record as
  // well. Each call replaces the results of the one before.
  motioninf::play_context Context(const unit_ptr& user, std::vector<phase::unit_result_t> hit = {}) {
    results = std::move(hit);
    return {.user = user, .targets = {results, false}, .covered = {results, true}, .time = 0, .timing = &timing};
  }

  static phase::unit_result_t Hit(const unit_ptr& unit) { return {.unit = unit, .hit = true}; }

  template <class Node, class Record>
  void Play(const Record& record, const motioninf::play_context& context) {
    // The joined node is a temporary that lives to the end of this expression, long enough for the
    // new node to be put behind it.
    battle_node = motion::emplace_joined<Node>(*MotionsOf(context.user).joined(), record, context);
    battle_node.reset();
  }

  // The panel is held weakly, and one that is gone counts as no darkness, so a finished fade reads
  // as exactly 0.
  double Darkness() {
    battle->draw();
    const auto panel = screen_effects_of(*battle).dark.lock();
    return panel ? panel->effective() : 0;
  }

  timing_t timing{.launch = 0, .end = 1.0};
  std::vector<phase::unit_result_t> results;
  velmo::multi_queue::node_t::pointer_t battle_node;
};

// At 0.6 of a motion that ends at 1.0 there are 0.4 s left: NaN gives those 0.4, -0.2 gives 0.4 +
// 0.2, and 0.3 is taken as it is.
TEST_F(TimedRecords, TheHoldLastsToTheEndOrForItsTime) {
  const unit_ptr user = PlaceUnit({0, 0});
  motioninf::play_context context = Context(user);
  context.time = 0.6;
  const motion::animetime_t window(context);
  EXPECT_DOUBLE_EQ(window.hold_time(nan), 0.4);
  EXPECT_DOUBLE_EQ(window.hold_time(-0.2), 0.6) << "a negative time holds that much longer";
  EXPECT_DOUBLE_EQ(window.hold_time(0.3), 0.3);
}

TEST_F(TimedRecords, AStepGoesTheWayTheUnitFacesAndComesBack) {
  const struct {
    float distance;
    math::Vector3 there;
  } cases[] = {{0.5f, {3.5f, 1, 0}}, {1.0f, {4, 1, level}}, {-1.0f, {2, 1, 0}}};
  // One unit serves all cases, so each has to bring it back to column 3 before the next begins.
  const unit_ptr user = PlaceUnit({3, 1}, facing::east);
  for (const auto& c : cases) {
    motioninf::step_t record;
    record.distance = c.distance;
    Play<motion::step_t>(record, Context(user));
    // The way out is done within 0.15 s; the further second passes the end at 1.0 and leaves time
    // for the way back.
    RunFor(0.15);
    EXPECT_EQ(CellPosition(user), c.there) << c.distance << ": a short step stays at its own cell's height";
    RunFor(1.0);
    EXPECT_EQ(CellPosition(user), (math::Vector3{3, 1, 0})) << c.distance;
  }
}

// Column 6 lies outside the six columns, so there is no ground to take a height from.
TEST_F(TimedRecords, AStepOffTheGridKeepsItsOwnHeight) {
  const unit_ptr user = PlaceUnit({5, 0}, facing::east);
  motioninf::step_t record;
  record.distance = 1;
  Play<motion::step_t>(record, Context(user));
  RunFor(0.15);
  EXPECT_EQ(CellPosition(user), (math::Vector3{6, 0, 0}));
}

TEST_F(TimedRecords, AUnitWithoutAFacingDoesNotStep) {
  const unit_ptr user = PlaceUnit({3, 1});
  // -1 is no direction, so there is no way to step and the figure stays where it is.
  user->facing = -1;
  Play<motion::step_t>(motioninf::step_t{}, Context(user));
  RunFor(0.15);
  EXPECT_EQ(CellPosition(user), (math::Vector3{3, 1, 0}));
}

// The ratio is a share of the distance to the user, positive towards it and negative away: from 2,
// -0.5 adds one cell and gives 3. `missed` is in the results without a hit and must not move.
TEST_F(TimedRecords, APushMovesTheHitTargetsAwayAndBack) {
  const unit_ptr user = PlaceUnit({0, 0}), near = PlaceUnit({2, 0}), missed = PlaceUnit({0, 2});
  motioninf::jump_t record;
  record.ratio = -0.5f;
  Play<motion::jump2_t>(record, Context(user, {Hit(near), {.unit = missed}}));
  RunFor(0.15);
  EXPECT_EQ(CellPosition(near), (math::Vector3{3, 0, 0})) << "half its distance away from the user";
  EXPECT_EQ(CellPosition(missed), (math::Vector3{0, 2, 0}));
  RunFor(1.0);
  EXPECT_EQ(CellPosition(near), (math::Vector3{2, 0, 0}));
}

TEST_F(TimedRecords, APushByAUnitWithoutAFigurePullsTowardsItsCell) {
  // The file has to be there before the user is placed, so that its puppet comes out without a
  // model.
  folder.write("sprite\\unit\\ch003.spr", std::string_view("no figure"));
  const unit_ptr user = PlaceUnit({0, 0}, facing::east, 30), target = PlaceUnit({2, 0});
  ASSERT_EQ(user->puppet->model(), nullptr);
  // Without a figure to measure from, the user's cell is the point to pull towards: from 2, a
  // ratio of 0.5 gives 1.
  user->cell = {0, 0};
  motioninf::jump_t record;
  record.ratio = 0.5f;
  Play<motion::jump2_t>(record, Context(user, {Hit(target)}));
  RunFor(0.15);
  EXPECT_EQ(CellPosition(target), (math::Vector3{1, 0, 0}));
}

// The three looks come at 0.25, 0.95 and 1.55 s, which is after the fade-in, just before the end
// at 1.0 and after the fade-out.
TEST_F(TimedRecords, TheMapDarkensForTheHoldAndRecovers) {
  const unit_ptr user = PlaceUnit({0, 0});
  Play<motion::dark_t>(motioninf::dark_t{}, Context(user));
  RunFor(0.25);
  EXPECT_NEAR(Darkness(), 0.5, 1e-6);
  RunFor(0.7);
  EXPECT_NEAR(Darkness(), 0.5, 1e-6);
  RunFor(0.6);
  EXPECT_EQ(Darkness(), 0) << "back by the end of the fade-out";
}

TEST_F(TimedRecords, AShortHoldDarkensOnlyAsFarAsItLasts) {
  const unit_ptr user = PlaceUnit({0, 0});
  // With a hold of only 0.1 s the fade-in is squeezed into it, so the full 0.5 is still reached.
  timing.end = 0.1;
  Play<motion::dark_t>(motioninf::dark_t{}, Context(user));
  RunFor(0.1);
  EXPECT_NEAR(Darkness(), 0.5, 1e-6) << "over the hold, not the fade-in";
}

// 0 fades the user, 1 the target even when it was missed, 2 the target only when it was hit, and 3
// neither. By 1.6 s both are opaque again, as the next case needs them.
TEST_F(TimedRecords, UnitsFadeAsTheRecordChoosesThem) {
  const unit_ptr user = PlaceUnit({0, 0}), target = PlaceUnit({2, 0});
  const struct {
    int32_t which;
    bool hit;
    double user_alpha, target_alpha;
  } cases[] = {{0, true, 0, 1}, {1, false, 1, 0}, {2, true, 1, 0}, {2, false, 1, 1}, {3, true, 1, 1}};
  for (const auto& c : cases) {
    motioninf::clear_t record;
    record.which = c.which;
    Play<motion::clear_t>(record, Context(user, {{.unit = target, .hit = c.hit}}));
    RunFor(0.3);
    EXPECT_NEAR(FigureOf(user).evaluate_alpha(), c.user_alpha, 1e-6) << c.which << c.hit;
    EXPECT_NEAR(FigureOf(target).evaluate_alpha(), c.target_alpha, 1e-6) << c.which << c.hit;
    RunFor(1.3);
    EXPECT_EQ(FigureOf(user).evaluate_alpha(), 1) << "opaque again after the fade-out";
    EXPECT_EQ(FigureOf(target).evaluate_alpha(), 1);
  }
}

}  // namespace
