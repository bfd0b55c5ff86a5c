/*
 * Runs single frames of the shell and checks what a probe process gets from them: its time step,
 * its input and its messages. Some tests call RunFrameNow with a clock moved by hand; the rest
 * play a short input script in which "wait 3" lets three frames pass. Because the probe records a
 * step for each update, the length of its list also tells how many updates took place.
 */
#include <stdexcept>
#include <string>

#include "app/main_loop.h"
#include "app/support/shell_test.h"
#include "base/screen/frame_control.h"
#include "base/screen/window_messages.h"
#include "device/graphics/application.h"
#include "device/input/input.h"
#include "replay/input_script.h"

using testing::DoubleNear;
using testing::ElementsAre;

using Frame = ShellTest;

namespace {

// The steps are quotients such as 1/15, so they are compared within a billionth of a second and
// not bit for bit.
auto Step(double seconds) { return DoubleNear(seconds, 1e-9); }

}  // namespace

TEST_F(Frame, TheStepKeepsWithinItsLimits) {
  Probe& probe = StartProbe();
  // 0.02 lies within the limits and passes unchanged, 5.0 is cut to 1/15, and 0.0002 is raised to
  // 1/990.
  for (const double seconds : {0.02, 5.0, 0.0002}) {
    game.clock().advance(seconds);
    RunFrameNow(true);
  }
  // With false the probe is still updated, but with a step of 0, below the lower limit that holds
  // for the other calls.
  RunFrameNow(false);
  EXPECT_THAT(probe.steps, ElementsAre(Step(0.02), Step(1.0 / 15), Step(1.0 / 990), 0));
}

TEST_F(Frame, PauseHoldsAndSpaceStepsOnce) {
  Probe& probe = StartProbe();
  Play("key Pause\nwait 10\nkey Space\nwait 10");
  // Twenty frames were waited for and one step came of them: paused frames do not reach the probe,
  // and Space lets through a single one of 1/30.
  EXPECT_THAT(probe.steps, ElementsAre(Step(1.0 / 30)));
  Play("key Pause");
  EXPECT_THAT(probe.steps.back(), Step(1.0 / 60));
}

TEST_F(Frame, APressAndItsReleaseNeverShareAFrame) {
  int presses = 0;
  StartProbe().on_update = [&] { presses += DIApplication::Instance()->mouse_buttons.Pressed(mouse_button::left); };
  // Both clicks are queued before a frame runs. Two presses that fell into one frame would be
  // counted once, so the sum reaches 2 only if they are spread out.
  for (int click = 0; click < 2; ++click) {
    host.input().press_button(mouse_button::left);
    host.input().release_button(mouse_button::left);
  }
  Play("wait 5");
  EXPECT_EQ(presses, 2);
}

TEST_F(Frame, ASkippedFrameIsRedoneAtOnceAndPresentedOnce) {
  Probe& probe = StartProbe();
  const int swaps = host.display()->swap_count();
  SkipDrawRequest = RedoFrameRequest = true;
  Play("wait 1");
  // One waited frame updates the probe twice, for the skipped pass and for the pass that replaces
  // it, while the swap count rises by one.
  EXPECT_EQ(probe.steps.size(), 2);
  EXPECT_EQ(host.display()->swap_count(), swaps + 1);
}

TEST_F(Frame, ALostDeviceSkipsFramesUntilItCanBeReset) {
  Probe& probe = StartProbe();
  D3D_Device()->lose();
  Play("wait 3");
  EXPECT_TRUE(probe.steps.empty());
  D3D_Device()->allow_reset();
  Play("wait 1");
  EXPECT_EQ(D3D_Device()->status(), platform::Result::Ok);
  EXPECT_EQ(probe.steps.size(), 1);
}

// A test may turn drawing off to go faster: the game runs on just the same, and no picture is taken of an older frame.
TEST_F(Frame, WithoutDrawingTheGameRunsOnAndAPictureWaitsForADrawnFrame) {
  Probe& probe = StartProbe();
  game.set_drawing(false);
  Play("wait 3");
  EXPECT_EQ(probe.steps.size(), 3u);
  EXPECT_THROW(game.picture(), std::logic_error);
  PlayDrawn("wait 1");
  EXPECT_EQ(game.picture().size(), host.display()->drawable_size());
}

TEST_F(Frame, TheFrameCounterToggles) {
  const auto green_pixels = [&] {
    const platform::Image picture = game.picture();
    return std::ranges::count(picture.pixels(), 0xFF00FF00);
  };
  Play("key Shift+I");
  EXPECT_GT(green_pixels(), 200);
  Play("key Shift+I");
  EXPECT_EQ(green_pixels(), 0);
}

TEST_F(Frame, AThumbButtonAsksForTheSystemMenu) {
  Probe& probe = StartProbe();
  Play("pad Start");
  EXPECT_THAT(probe.messages, ElementsAre());
  Play("pad RS");
  EXPECT_THAT(probe.messages, ElementsAre(message_id::command));
  EXPECT_THROW(Play("pad Z"), replay::ScriptFailure);
}

TEST_F(Frame, AFailingFrameIsLoggedOnceWhileItFailsAndTheGameGoesOn) {
  Probe& probe = StartProbe();
  int failing = 0;
  // The counter falls before the throw, so exactly as many updates fail as the test has asked for.
  probe.on_update = [&] {
    if (failing == 0) return;
    --failing;
    throw std::runtime_error("the probe is out of order");
  };
  const std::string line = "app\\main_loop(1): error: Probe: the probe is out of order";
  const auto lines = [&] {
    const std::string& log = game.log();
    size_t count = 0;
    for (size_t at = log.find(line); at != std::string::npos; at = log.find(line, at + 1)) ++count;
    return count;
  };
  failing = 5;
  Play("wait 10");
  EXPECT_EQ(failing, 0);
  EXPECT_EQ(lines(), 1u) << "five frames in a row";
  const size_t frames = probe.steps.size();
  Play("wait 2");
  EXPECT_EQ(probe.steps.size(), frames + 2) << "and the frames run on";
  failing = 1;
  // The good frames in between end the first row of failures, so one more failure writes the line
  // a second time.
  Play("wait 3");
  EXPECT_EQ(lines(), 2u) << "a new failure after whole frames";
}
