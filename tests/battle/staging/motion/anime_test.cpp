/*
 * Tests the motion nodes that play animations, fade units and deliver an action's reactions. A
 * node is put behind the container's joined point, and a callback behind that node sets reached,
 * which shows when the chain is let through. Time moves only through Step and RunFor, so checks
 * just before and just after a moment pin down its length. The last tests push a reaction bundle
 * and look at the banner, the effects and the alpha that it drives.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "battle/notice/notice.h"
#include "battle/staging/immediate/immediate_effect.h"
#include "battle/staging/motion/anime.h"
#include "battle/staging/motion/motion_scene.h"
#include "battle/staging/motion/reaction.h"
#include "battle/staging/motion/simple_nodes.h"
#include "battle/staging/recipes.h"
#include "effect/support/effect_test.h"

namespace {

using namespace velmo::battle::motion;
using velmo::multi_queue::node_t;
using velmo::puppet::puppet_t;
namespace activeinf = velmo::battle::activeinf;
namespace immediate_kind = velmo::battle::immediate_kind;

// NaN stands for no limit. It compares unequal to everything, itself included, so it has to be
// recognised with isnan.
constexpr double no_limit = std::numeric_limits<double>::quiet_NaN();

class Animations : public MotionScene {
 protected:
  Animations() : unit(PlaceUnit({1, 1})) {}

  /// Notes when the chain behind `after` reaches it.
  void NoteBehind(const node_t::pointer_t& after) {
    after->emplace<callback_t>([this] { reached = true; });
  }

  unit_ptr unit;
  bool reached = false;
};

TEST_F(Animations, AReactionIdleShowsForItsTimeAndIsWaitedForOnlyWhenAsked) {
  for (const bool wait : {false, true}) {
    reached = false;
    NoteBehind(push_passive_anime(MotionsOf(unit), MotionsOf(unit).joined(), passive_kind::damage, wait, 0.4));
    // Without waiting, the chain runs through during the push itself, before any time has passed.
    EXPECT_EQ(reached, !wait) << wait;
    RunFor(0.2);
    EXPECT_EQ(FigureOf(unit).passive().name, "DAMAGE");
    EXPECT_EQ(reached, !wait) << wait;
    // Together with the first 0.2 seconds this makes 0.45, just past the idle's 0.4.
    RunFor(0.25);
    EXPECT_TRUE(reached) << wait;
    EXPECT_EQ(FigureOf(unit).passive().name, "STAND") << "the idle lets go after its time";
  }
}

TEST_F(Animations, AnUnknownIdleKindPlaysNothingAndEndsAtOnce) {
  // Waiting is asked for and 0.4 seconds are given, yet 7 is no known kind, so there is nothing to
  // wait for.
  NoteBehind(push_passive_anime(MotionsOf(unit), MotionsOf(unit).joined(), 7, true, 0.4));
  EXPECT_TRUE(reached);
  Step(0.01);
  EXPECT_EQ(FigureOf(unit).passive().name, "STAND");
}

TEST_F(Animations, AnActionMotionLastsToItsEndOrItsLimit) {
  const double length = FigureOf(unit).animation_info("ATTACK").length + 0.4;  // The sample's ATTACK ends in a wait.
  for (const double limit : {0.3, no_limit}) {
    reached = false;
    NoteBehind(MotionsOf(unit).joined()->emplace<active_anime_t>(*unit, "ATTACK", limit));
    EXPECT_EQ(FigureOf(unit).player_state(), puppet_t::player_state_t::motion);
    const double end = std::isnan(limit) ? length : limit;
    // The two runs stop 0.02 seconds before and after the expected end, which leaves room for the
    // frame steps.
    RunFor(end - 0.02);
    EXPECT_FALSE(reached) << limit;
    RunFor(0.04);
    EXPECT_TRUE(reached) << limit;
    // Lets whatever is still playing run out before the next limit is tried.
    RunFor(length);
  }
}

TEST_F(Animations, AMotionWithoutAnimationsEndsOnItsFirstFrame) {
  NoteBehind(MotionsOf(unit).joined()->emplace<active_anime_t>(*unit, "NO SUCH MOTION", 1.0));
  Step(0.01);
  EXPECT_TRUE(reached);
}

TEST_F(Animations, TheControllerLetsAMotionEndOrStopsIt) {
  const struct {
    int32_t mode;
    bool plays_on;
  } cases[] = {{active_anime_controller_t::stop, false}, {2, true}};
  for (const auto& c : cases) {
    ASSERT_TRUE(FigureOf(unit).play_motion("ATTACK"));
    MotionsOf(unit).joined()->emplace<active_anime_controller_t>(*unit, c.mode);
    // No step lies between the push and this check, so the controller acts as soon as the chain
    // reaches it.
    EXPECT_EQ(FigureOf(unit).player_state() == puppet_t::player_state_t::motion, c.plays_on) << c.mode;
    // A motion that was left playing would otherwise carry over into the next case.
    FigureOf(unit).stop_motion();
  }
}

TEST_F(Animations, AFallenUnitFadesOutAndStaysInvisible) {
  // The node is held weakly, so the test does not keep it alive and can see it go.
  const std::weak_ptr<void> dying = push_dying(MotionsOf(unit), MotionsOf(unit).joined(), 0.5);
  Step(0.25);
  EXPECT_EQ(FigureOf(unit).evaluate_alpha(), 1) << "the frame after the start passes no time";
  // Only now do 0.25 of the 0.5 seconds count, which gives an alpha of 1 - 0.25 / 0.5 = 0.5. The
  // next step brings the total to 0.51, past the end.
  Step(0.25);
  EXPECT_DOUBLE_EQ(FigureOf(unit).evaluate_alpha(), 0.5);
  Step(0.26);
  EXPECT_TRUE(dying.expired());
  EXPECT_EQ(FigureOf(unit).drawn_placement().scale, (math::Vector2{0, 0}));
  EXPECT_LE(FigureOf(unit).evaluate_alpha(), 0);
  // The node is gone, but its alpha stays with the puppet; without it the fallen unit would show
  // again.
  EXPECT_EQ(unit->puppet->kept_alphas.size(), 1u);
}

TEST(Banners, ShowLongerForLongerTexts) {
  // Up to 10 bytes a banner keeps to one second; 20 bytes give 1.5 and 50 give 2. The length is
  // counted in bytes, not letters.
  const struct {
    size_t bytes;
    double seconds;
  } cases[] = {{0, 1}, {10, 1}, {20, 1.5}, {50, 2}};
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(active_reaction_t::banner_seconds(std::string(c.bytes, 'x')), c.seconds) << c.bytes;
  }
}

TEST_F(Animations, AnActionsReactionsAreDeliveredOnce) {
  auto kept = std::make_shared<int>();
  // Taken before kept is moved into the bundle, since the moved-from pointer would have nothing to
  // watch.
  const std::weak_ptr<void> kept_alive = kept;
  {
    // The inner block destroys the bundle after the push, so what it holds lives on only through
    // the queued nodes; otherwise kept_alive could not expire.
    activeinf::reaction_bundle_t reaction;
    reaction.texts.insert(std::make_shared<const activeinf::text_t>(activeinf::text_t{3, "Guarded"}));
    reaction.immediates.insert(
        std::make_shared<const activeinf::singly_t>(activeinf::singly_t{unit, immediate_kind::hp_loss, 12}));
    reaction.kept.insert(std::make_shared<const activeinf::single_reaction_t<std::shared_ptr<void>>>(
        activeinf::single_reaction_t<std::shared_ptr<void>>{std::move(kept)}));
    push_active_reaction(MotionsOf(unit).joined(), reaction);
  }
  const velmo::battle::notice::kind_t* banners = velmo::battle::notice::find_kind(3);
  EXPECT_EQ(banners->shown.text, "Guarded");
  // The text has 7 bytes, so the shortest time applies.
  EXPECT_DOUBLE_EQ(banners->shown.seconds, 1.0);
  EXPECT_GT(LiveEffectCount(), 0) << "the figure of the loss";
  EXPECT_TRUE(kept_alive.expired()) << "what was kept goes once all else has been shown";
}

TEST_F(Animations, ACalledUnitFadesInOverHalfASecond) {
  // The unit starts invisible, and the same alpha is handed to the call, which raises it.
  const std::shared_ptr<double> alpha = unit->hold_fade(0);
  {
    activeinf::reaction_bundle_t reaction;
    reaction.add(activeinf::call_t{unit, alpha});
    push_active_reaction(MotionsOf(unit).joined(), reaction);
  }
  EXPECT_EQ(*alpha, 0);
  RunFor(0.25);
  EXPECT_NEAR(*alpha, 0.5, 0.03);
  RunFor(0.3);
  // By now 0.55 seconds have passed, so the alpha has to stop at exactly 1 and not run past it.
  EXPECT_EQ(*alpha, 1);
}

}  // namespace
