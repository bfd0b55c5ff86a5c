/*
 * Checks how raw mouse, key, pad and wheel states become gestures, directions and axis values.
 * Each check sets the state on the player and runs frames, and input nodes or the scene's
 * inputters show the outcome. Nodes get input from higher to lower order, except that one holding
 * the capture comes first. Gestures report numbered phases: 0 for the press, 1 and 2 for a drag's
 * start and movement, 3 for the release and -1 when they are given up.
 */
#include <gmock/gmock.h>

#include "device/cursor/cursor_glide.h"
#include "world/input/bindings.h"
#include "world/input/gestures.h"
#include "world/support/scene_test.h"

namespace {

using namespace velmo::inputter;
using testing::ElementsAre;
using velmo::core::step_input_t;

struct Input : SceneTest {
  Input() : SceneTest({1920, 1080}) {
    PadOpen = true;
    CursorTarget = no_cursor_target;  // One test leaves a glide pending.
  }

  /// Presses at the first place, moves through the others and lets go.
  template <class Gesture>
  std::vector<int> PhasesOf(std::initializer_list<math::Point> path) {
    std::vector<int> phases;
    // The gesture needs its node's address, so the node is added empty and gets its handler
    // afterwards.
    const auto node = AddInput({});
    Gesture gesture(node.get(), mouse_button::left);
    node->on_input = [&](step_input_t& step) {
      if (const auto event = gesture.update(step)) phases.push_back(static_cast<int>(event->phase));
    };
    player.move(*path.begin());
    player.button(mouse_button::left, true);
    // The first place comes round again, so one frame sees the press before any movement.
    for (const math::Point place : path) {
      player.move(place);
      player.run();
      if (after_move) after_move();
    }
    player.button(mouse_button::left, false);
    player.run();
    EXPECT_TRUE(inputters.captured.expired());
    return phases;
  }

  std::function<void()> after_move;
};

TEST_F(Input, TellsClicksFromDragsAnywhereOnALargeScreen) {
  EXPECT_THAT(PhasesOf<dnd_t>({{1900, 1070}, {1904, 1070}}), ElementsAre(0, 3));
  // Four pixels are still a click and five begin a drag. The repeated place gives no event, so
  // five frames make four phases.
  EXPECT_THAT(PhasesOf<dnd_t>({{1900, 1070}, {1905, 1070}, {1905, 1070}, {1990, 1070}}), ElementsAre(0, 1, 2, 3));
  // A click bears 5 pixels of movement; the sixth gives it up, and the release then reports
  // nothing.
  EXPECT_THAT(PhasesOf<click_t>({{10, 10}, {15, 10}, {16, 10}}), ElementsAre(0, -1));
  // x = 1920 is just off the screen, so the press starts nothing, even though the pointer then
  // comes in.
  EXPECT_THAT(PhasesOf<dnd_t>({{1920, 10}, {1900, 10}}), ElementsAre());
  // A pending cursor glide gives up the gesture in the next frame.
  after_move = [] { CursorTarget = {50, 50}; };
  EXPECT_THAT(PhasesOf<dnd_t>({{10, 10}, {30, 10}}), ElementsAre(0, -1));
}

// The edges count in units of the virtual screen, here 1.875 pixels each.
TEST_F(Input, ANarrowedClipStartsGesturesInsideItUntilTheNextSceneIsMade) {
  // 512 × 1.875 is 960, so a press at 965 is outside the clip and one at 955 inside.
  pointer_clip_right = 512;
  EXPECT_THAT(PhasesOf<dnd_t>({{965, 10}, {965, 10}}), ElementsAre());
  EXPECT_THAT(PhasesOf<dnd_t>({{955, 10}, {1500, 10}}), ElementsAre(0, 1, 3)) << "a drag may leave it";
  const auto other = velmo::pre_shared::make<TestScene>(inputters);
  EXPECT_EQ(pointer_clip_right, 1024);
  EXPECT_THAT(PhasesOf<dnd_t>({{965, 10}, {965, 10}}), ElementsAre(0, 3));
}

TEST_F(Input, ADragIsServedFirstAndKeepsThePointerFromHigherNodes) {
  std::vector<bool> offered;
  const auto above = AddInput([&](step_input_t& step) { offered.push_back(step.pointer_ok); }, 1);
  PhasesOf<dnd_t>({{10, 10}, {20, 10}, {30, 10}});
  // In the second frame the higher node is still served before the drag captures. In the third the
  // drag goes first and keeps the pointer, and the release gives it back.
  EXPECT_THAT(offered, ElementsAre(true, true, false, true));
}

TEST_F(Input, KeysAndStickBecomeOneDirection) {
  const direction_slot_t& slot = inputters.effective;
  // Left and Right cancel out, which leaves Down. Angles run clockwise from up, so down is pi.
  for (const char* key : {"Left", "Right", "Down"}) player.down(key);
  player.run();
  EXPECT_TRUE(slot.pushed);
  EXPECT_FLOAT_EQ(slot.current.angle, math::pi);
  player.up("Right");
  // A stick pushed this far does not override the held keys: Left and Down still give 5/4 pi.
  player.gamepad().left_x = 12000;
  player.run();
  EXPECT_FALSE(slot.pushed);
  EXPECT_FLOAT_EQ(slot.current.angle, math::pi * 5 / 4);
  // Fully pushed, the stick wins over the keys still held, and its diagonal is cut to a length of
  // 1.
  player.gamepad().left_x = player.gamepad().left_y = 32767;
  player.gamepad().right_trigger = 255;
  player.run();
  EXPECT_TRUE(slot.pushed);
  EXPECT_NEAR(slot.current.angle, math::pi / 4, 0.01);
  EXPECT_EQ(slot.current.magnitude, 1);
  EXPECT_EQ(inputters.trigger, -1);
  EXPECT_TRUE(inputters.trigger_pushed);
}

TEST_F(Input, AnAxisHeedsItsModifiersAndPrefersThePad) {
  const axis_binding_t axis{.negative_key = {scan_code::q, {{.forbid = modifier_t::shift}}},
                            .positive_button = {pad_button::a}};
  const auto read = [&] { return player.run(), axis.read(); };
  player.down("Q");
  EXPECT_EQ(read(), -1);
  player.down("Shift");
  EXPECT_EQ(read(), 0);
  player.up("Shift");
  player.gamepad().buttons = gamepad_button::a;
  // Q is still held and would give -1, but the pad's button decides.
  EXPECT_EQ(read(), 1);
}

TEST_F(Input, TheWheelStepsOnceForEachNotch) {
  wheel_stepper_t wheel;
  std::vector<int> steps;
  const auto node = AddInput([&](step_input_t& step) { steps.push_back(wheel.read(step)); });
  // The sign turns round: a notch of 1 steps by -1. Equal notches in two frames running count
  // twice.
  for (const int notches : {1, 1, 0, -1, -3}) {
    player.wheel(notches);
    player.run();
  }
  EXPECT_THAT(steps, ElementsAre(-1, -1, 0, 1, 3));
}

TEST(StickVector, SnapsToTheAxesAndEasesIn) {
  // Angles within 10 degrees of an axis snap to it, and the 70 between are stretched over the full
  // 90. So 100 + 70/3 becomes 90 + 30 = 120 degrees, with x = sin 120 = 0.866 and y = -cos 120 =
  // 0.5.
  const struct {
    float degrees, magnitude, x, y;
  } cases[] = {{9, 1, 0, -1}, {-9, 1, 0, -1}, {-85, 0.7f, -0.25f, 0}, {100 + 70.0f / 3, 1, 0.866f, 0.5f}};
  for (const auto& c : cases) {
    const auto v = stick_vector({direction_t::source_t::stick, c.magnitude, math::to_radians(c.degrees)}, 2);
    EXPECT_NEAR(v.x, c.x, 1e-3) << c.degrees;
    EXPECT_NEAR(v.y, c.y, 1e-3) << c.degrees;
  }
}

}  // namespace
