/*
 * Queues animation commands on pictures from Lua, steps time with UpdateVisuals and checks where
 * the pictures are and how they look. add collects commands and apply hands them to a visual's
 * queue, which the updates then work through. At the default window of 1024 by 576 pixels, a move
 * by 0.25 across is 256 pixels, and the expected values follow from such products.
 */
#include <cmath>
#include <set>

#include "base/settings/options.h"
#include "battle/support/app_time.h"
#include "bindings/picture/picture_test.h"
#include "platform/host/virtual_clock.h"
#include "scenario/choice/replay_state.h"
#include "script/state/system_flags.h"

using math::Vector2;

namespace {

struct Animation : PictureTest {
  Animation() { Lua("fill('a', 255, 255, 255)"); }
  // Dereferences the result of FindLayer unchecked, so it may be called only while the layer "a"
  // exists.
  static CLayer& Layer() { return *FindLayer("a"); }
};

TEST_F(Animation, CurvesBendTheWay) {
  // The position after one of two seconds on the way from 0 to 1024. Curve 0 is halfway, 1 lags at
  // a third, -1 leads at two thirds, and 1000 moves as evenly as 0.
  const std::pair<int, float> cases[] = {{0, 512}, {1000, 512}, {1, 1024 / 3.0f}, {-1, 2048 / 3.0f}};
  for (const auto& [curve, halfway] : cases) {
    Lua(fmt::sprintf("add(MOVE_TO, 0, 0) add(MOVE_TO, 1, 0, 2, %d) apply()", curve));
    UpdateVisuals(1);
    EXPECT_NEAR(Layer().position.x, halfway, 0.01) << curve;
    EXPECT_EQ(Layer().filter, gfx::Filter::Linear);
  }
  UpdateVisuals(5);
  UpdateVisuals(0);
  EXPECT_EQ(Layer().position.x, 1024);
  EXPECT_EQ(Layer().filter, gfx::Filter::Point);
}

TEST_F(Animation, PositiveTimesBlockAndNegativeOnesRunAlongside) {
  // The fade has the time -4, so it runs beside the rest, while the turn waits for the move. After
  // two seconds the move and the turn are over and the fade is half done: 255 / 2 gives the alpha
  // 128.
  Lua("add(ALPHA, 0, 0, -4) add(MOVE_BY, 0.5, 0, 1) add(ROTATE, 0.25, 0, 1) apply()");
  UpdateVisuals(1);
  EXPECT_EQ(Layer().position.x, 512);
  EXPECT_EQ(Layer().rotation, 0) << "it has only just started";
  UpdateVisuals(1);
  EXPECT_NEAR(Layer().rotation, 1.5708, 0.001);
  EXPECT_EQ(argb::alpha(Layer().colour), 128);
  EXPECT_FALSE(Layer().commands.empty());
  UpdateVisuals(2);
  EXPECT_TRUE(Layer().commands.empty());
}

TEST_F(Animation, CommandsReplacePrecedeOrFollowTheQueue) {
  // Indexed by the mode. 0 replaces the queued move, 1 goes before it, 2 waits behind it, and 3 is
  // dropped because a move is already queued. After one of two seconds the active move is halfway,
  // at 512 across or 288 down.
  const std::pair<int, Vector2> cases[] = {{0, {0, 288}}, {1, {0, 288}}, {2, {512, 0}}, {3, {512, 0}}};
  const size_t lengths[] = {1, 2, 2, 1};
  for (const auto& [mode, point] : cases) {
    Lua(fmt::sprintf("fill('a', 0, 0, 0) add(MOVE_BY, 1, 0, 2) apply() add(MOVE_BY, 0, 1, 2) apply('', %d)", mode));
    UpdateVisuals(1);
    EXPECT_EQ(Layer().Point(), point) << mode;
    EXPECT_EQ(Layer().commands.size(), lengths[mode]) << mode;
  }
  // No visual is called "nobody", so the release reaches none, and the apply that follows must not
  // remove "a" either.
  Lua("add(RELEASE) apply('nobody') apply('a')");
  EXPECT_EQ(Names(), "a");
}

TEST_F(Animation, LoopsAndReleases) {
  Lua("add(MOVE_BY, 0.25, 0, 1) add(LOOP) apply()");
  for (int i = 0; i < 5; ++i) UpdateVisuals(1);  // Every other step starts the move.
  // Three of the five updates carry out a move of 256 pixels.
  EXPECT_EQ(Layer().position.x, 3 * 256);

  // The command of kind 7 just takes up a second here, so "a" survives the first half second and
  // goes with the second. apply('at') finds "at_once" by the beginning of its name, and that layer
  // has no wait before its release.
  Lua("add(7, 0, 0, 1) add(RELEASE) apply() fill('at_once', 0, 0, 0) add(RELEASE) apply('at')");
  UpdateVisuals(0.5);
  EXPECT_EQ(Names(), "a");
  UpdateVisuals(0.5);
  EXPECT_EQ(Names(), "");
}

TEST_F(Animation, SkippingOrDisabledEffectsFinishAtOnce) {
  SystemFlags.skip_running = true;
  Lua("add(MOVE_BY, 0.25, 0, 9) add(MOVE_BY, 0.25, 0, 9) apply()");
  // There has been no UpdateVisuals yet: apply itself carries both nine-second moves to their end.
  EXPECT_EQ(Layer().position.x, 512);
  SystemFlags.skip_running = false;
  AdvEffectEnable = 0;
  Lua("add(MOVE_BY, 0.25, 0, 9) apply()");
  EXPECT_EQ(Layer().position.x, 768);
}

TEST_F(Animation, AReplayLearnsHowLongThePicturesTake) {
  // Added before the replay runs, so its 8 seconds are not counted. Of the later ones, 1 and -2
  // count as 1 + 2 = 3, and the 1000 is left out.
  Lua("add(ALPHA, 0, 0, 8)");
  Replay.running = true;
  Lua("add(ALPHA, 0, 0, 1) add(ALPHA, 0, 0, -2) add(ALPHA, 0, 0, 1000)");
  EXPECT_EQ(Replay.effect_time, 3);
}

TEST_F(Animation, ATintSurvivesAFadeAndBlends) {
  Lua("_setbgcolor(0, 0, 100) _effect(COLOUR, 0, 0, 255, 55, 255, 0, '', 2, 0) apply()");
  UpdateVisuals(1);
  // Halfway from white to (55, 255, 0), which gives (155, 255, 127).
  EXPECT_TRUE(PixelIs(Draw(), {9, 9}, argb::pack(255, 155, 255, 127)));
  Lua("add(ALPHA, 0.2) add(BLEND, 2) add(SCROLL, 1, 0) apply()");
  // The half-finished tint stays, and the blend adds to the background: a fifth of (155, 255, 127)
  // is about (31, 51, 25), and the background's blue of 100 brings the last to 125.
  EXPECT_TRUE(PixelIs(Draw(), {9, 9}, argb::pack(255, 31, 51, 125)));
}

TEST_F(Animation, AnInstantPivotLeavesThePictureInPlace) {
  Lua("add(PIVOT, 0.5, 0.5) add(SCALE, 0.5, 0.5) apply()");
  // Half the size around the middle of the screen. Had the pivot shifted the picture, these bounds
  // would not be centred on (512, 288).
  EXPECT_EQ(DrawnBounds(Draw()), (math::Rect{256, 144, 768, 432}));
}

TEST_F(Animation, AShakeStaysNearItsBaseAndEndsOnIt) {
  // The first apply has no name and goes to the sprite just made. The layer is moved to the same
  // base first, so both shake around (512, 288).
  Lua(R"(_sprite("dot", "b", 0.5, 0.5, "", false) add(SHAKE, 5, 0) apply()
         add(MOVE_TO, 0.5, 0.5) add(SHAKE, 5, 0) apply("a"))");
  std::set<float> layer_places, sprite_places;
  for (int i = 0; i < 400; ++i) {
    UpdateVisuals(0.02);
    layer_places.insert(Layer().position.x);
    sprite_places.insert(FindSprite("b")->position.x);
  }
  // A sprite lands on whole pixels, at most 4 from its base, while the layer takes fractional
  // places within 5. The 400 short steps are there so that each of the nine places turns up.
  EXPECT_EQ(sprite_places, (std::set<float>{508, 509, 510, 511, 512, 513, 514, 515, 516}));
  EXPECT_GT(layer_places.size(), 100u);
  EXPECT_THAT(layer_places, testing::Each(testing::FloatNear(512, 5)));
  // A shake of no width ends the running one, and both must then be exactly on the base, not at
  // the last shaken place.
  Lua("add(SHAKE, 0, 0) apply('a') add(SHAKE, 0, 0) apply('b')");
  EXPECT_EQ(Layer().Point(), (Vector2{512, 288}));
  EXPECT_EQ(FindSprite("b")->Point(), (Vector2{512, 288}));
}

TEST_F(Animation, AScrollWrapsAround) {
  platform::Image stripes({100, 10}, red);
  for (int y = 0; y < 10; ++y) stripes.at(50, y) = blue;
  WritePicture("bmp\\visual\\stripes.png", stripes);
  Lua("picture('stripes', 'a') add(SCROLL, 1, 0) apply()");
  // 7.25 widths wrap to 0.25, which is 25 of 100 pixels, so column 25 of the screen shows the blue
  // column 50 of the picture.
  UpdateVisuals(7.25);
  EXPECT_TRUE(PixelIs(Draw(), {25, 5}, blue));
  EXPECT_EQ(Layer().GetVertexData()[0].u, 0.25f);
}

TEST_F(Animation, APriorityCommandMovesTheVisualInTheDrawingOrder) {
  Lua("fill('b', 0, 0, 0, 2) _sprite('dot', 's', 0.5, 0.5, '', false)");
  EXPECT_EQ(Names(), "a b s");
  // At 3, "a" passes "b", which has 2, but stays behind the sprite, whose default priority is
  // higher.
  Lua("add(PRIORITY, 3) apply('a')");
  EXPECT_EQ(Names(), "b a s");
  Lua("add(PRIORITY, 0.9) apply('s') add(PRIORITY, 0) apply('nobody')");
  EXPECT_EQ(Names(), "s b a");
}

TEST_F(Animation, InRealTimeThePicturesFollowTheClockAndNotTheFrames) {
  platform::VirtualClock clock;
  const platform::ClockInUse in_use(clock);
  ResumeAppTime(clock);
  Lua("_SetSystemFlag(21, true) add(MOVE_BY, 0.5, 0, 2) apply()");
  // The five seconds passed here are ignored while the flag is on. What counts is the clock, which
  // has not moved yet.
  UpdateVisuals(5);
  EXPECT_EQ(Layer().position.x, 0);
  clock.advance(1);
  UpdateVisuals(0);
  EXPECT_EQ(Layer().position.x, 256);
  Lua("_SetSystemFlag(21, false)");
  // With the flag off the argument counts again, and this second completes the move of 512 pixels.
  UpdateVisuals(1);
  EXPECT_EQ(Layer().position.x, 512);
}

}  // namespace
