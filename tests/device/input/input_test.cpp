/*
 * Plays scripted key, mouse and gamepad actions into the input state and checks what a poll makes
 * of them. The tests set a device by hand, let run() pass a frame with its poll, and read the
 * state that the player hands out by reference. Edges such as a press last for one poll, so the
 * number of run() calls between action and check matters.
 */
#include "device/input/input.h"

#include <gmock/gmock.h>

#include "base/support/game_folder.h"
#include "device/support/scripted_input.h"

using math::Point;
using platform::Result;
using testing::ElementsAre;
using testing::HasSubstr;

TEST(Input, AHeldKeyFiresThenRepeatsAfterTheDelay) {
  ScriptedInput player;
  // The first repeat falls on the first frame past the delay: at 60 frames a second, 29 frames
  // last 0.483 s, short of 0.49, and 30 last 0.5 s. After that the key fires on each third frame.
  player.state().clock.delay = 0.49;
  std::vector<int> fired;
  player.down("Down");
  for (int frame = 0; frame < 38; ++frame) {
    player.run();
    if (player.state().keys.Fires(scan_code::down)) fired.push_back(frame);
  }
  EXPECT_THAT(fired, ElementsAre(0, 30, 33, 36));

  player.up("Down");
  player.run();
  EXPECT_TRUE(player.state().keys.Released(scan_code::down));
  EXPECT_EQ(player.state().keys.timers[scan_code::down], 0);
}

TEST(Input, ATapBetweenTwoPollsCountsUnlessItIsStale) {
  ScriptedInput player;
  for (const double wait : {0.0, 1.0}) {
    player.down("Z");
    player.up("Z");
    // The wait falls between the tap and the poll, so it alone decides: a tap one second old no
    // longer counts as a press.
    player.clock.advance(wait);
    player.run();
    EXPECT_EQ(player.state().keys.Pressed(scan_code::z), wait == 0);
    player.run();
    EXPECT_FALSE(player.state().keys.AnyDown());
  }
}

TEST(Input, AnInactiveWindowReadsAllUpAndAHeldKeyIsPressedAnew) {
  ScriptedInput player;
  player.down("A");
  player.button(mouse_button::left, true);
  player.gamepad() = {.buttons = gamepad_button::a, .left_x = 32767};
  player.run();
  player.host.window().activate(platform::deactivated);
  player.run();
  const DIApplication& input = player.state();
  EXPECT_FALSE(input.keys.AnyDown() || input.mouse_buttons.AnyDown() || input.pad_buttons.AnyDown());
  EXPECT_EQ(input.pad.direction, Point());

  player.host.window().activate(platform::activated);
  // No new key event is sent here. The key was held all along but read as up while the window was
  // inactive, so this poll sees a fresh press.
  player.run();
  EXPECT_TRUE(input.keys.Pressed(scan_code::a));
}

TEST(Input, TheMouseAddsUpBetweenPollsAndAButtonAsksForAFrame) {
  ScriptedInput player;
  DIApplication& input = player.state();
  player.move({10, 5});
  player.move({7, 25});
  player.wheel(-2);
  player.run();
  // Fits moves given as positions from (0, 0): steps of (10, 5) and (-3, 20) add up to (7, 25).
  EXPECT_EQ(input.mouse.motion, (Point{7, 25}));
  EXPECT_EQ(input.mouse.wheel, -240);
  EXPECT_FALSE(input.TakeFrameWanted());

  player.button(mouse_button::extra_2, true);
  player.run();
  EXPECT_TRUE(input.mouse_buttons.Pressed(mouse_button::extra_2));
  EXPECT_EQ(input.mouse.motion, Point());
  EXPECT_TRUE(input.TakeFrameWanted());

  player.button(mouse_button::left, true);
  // The extra poll uses up the press edge, so the poll in run() finds the button down but not
  // newly pressed.
  PollInputAsync();
  player.run();
  EXPECT_TRUE(input.mouse_buttons.Down(mouse_button::left));
  EXPECT_FALSE(input.mouse_buttons.Pressed(mouse_button::left));
}

TEST(Input, APacketThatPressesAndReleasesAButtonTurnsItOver) {
  ScriptedInput player;
  DIApplication& input = player.state();
  platform::RawMousePacket both;
  both.pressed.set(mouse_button::middle);
  both.released.set(mouse_button::middle);
  for (const bool down : {true, false}) {
    input.OnRawInput(both);
    player.run();
    EXPECT_EQ(input.mouse_buttons.Down(mouse_button::middle), down);
  }
}

TEST(Input, AGamepadBecomesAxesAHatAndADirection) {
  using namespace gamepad_button;
  // Stick y is turned over, as a gamepad counts up as positive. The hat is in hundredths of a
  // degree clockwise from up, or -1 when centred, and opposite buttons cancel. In the last case
  // stick and hat are averaged, (500 + 1000) / 2 = 750, while the small y of -183 stays in the
  // stick but is dropped from the direction.
  const struct {
    platform::GamepadState state;
    Point stick;
    int32_t hat;
    Point direction;
  } cases[] = {
      {{.left_x = -32768, .left_y = 32767}, {-1000, -1000}, -1, {-1000, -1000}},
      {{.left_x = 16384, .left_y = -16384}, {500, 500}, -1, {500, 500}},
      {{.buttons = up}, {}, 0, {0, -1000}},
      {{.buttons = down | left}, {}, 22500, {-707, 707}},
      {{.buttons = up | down}, {}, -1, {}},
      {{.buttons = right, .left_x = 16384, .left_y = 6000}, {500, -183}, 9000, {750, 0}},
  };
  for (const auto& c : cases) {
    const PadInput pad = PadInputOf(c.state);
    EXPECT_EQ(pad.stick, c.stick);
    EXPECT_EQ(pad.povs[0], c.hat);
    EXPECT_EQ(pad.direction, c.direction);
  }
  EXPECT_EQ(PadInputOf(platform::GamepadState{.right_trigger = 255}).z, -1000);
  EXPECT_EQ(ExtendGamepad({.left_trigger = 30, .right_trigger = 31}).extended_buttons, 1u << 17);
  EXPECT_EQ(PadButtonsOf({.buttons = y | start | right_thumb}), 0b10'1000'1000);
}

TEST(Input, AStickMustPassTheDeadZoneToFireTheOtherWay) {
  ScriptedInput player;
  const auto push = [&](int16_t x, PadDirection direction) {
    player.gamepad().left_x = x;
    player.run();
    return player.state().Fires(direction);
  };
  EXPECT_TRUE(push(-32768, PadDirection::Left));
  // The jump from full left to full right skips the centre and must not fire; a poll at 0 has to
  // come in between.
  EXPECT_FALSE(push(32767, PadDirection::Right));
  EXPECT_FALSE(push(0, PadDirection::Right));
  EXPECT_TRUE(push(32767, PadDirection::Right));
}

TEST(Input, APadIsChosenOrFoundAndSurvivesUnplugging) {
  GameFolder folder;
  ScriptedInput player;
  DIApplication& input = player.state();
  platform::ScriptedPads& pads = player.host.pads();
  pads.gamepads[0].reset();
  EXPECT_EQ(input.Poll(), Result::False);
  pads.gamepads[0] = {.buttons = gamepad_button::b};
  player.run();
  EXPECT_TRUE(input.pad_buttons.Pressed(pad_button::b));

  pads.gamepads[0].reset();
  EXPECT_EQ(input.SetPadDevice(), Result::Ok);
  EXPECT_FALSE(input.HasPad());
  EXPECT_TRUE(failed(input.SetPadDevice(platform::JoystickId{7})));

  pads.plugged_joysticks = {
      {{.id = {3}, .name = "First"}},
      {{.id = {7}, .name = "Stick", .instance_name = "Port 2", .subtype = 1}, {.buttons = 1 << 20}}};
  EXPECT_EQ(input.SetPadDevice(platform::JoystickId{7}), Result::Ok);
  player.run();
  EXPECT_TRUE(input.pad_buttons.Down(20));
  EXPECT_THAT(folder.log(), HasSubstr("no devices.\r\n"));
  EXPECT_THAT(folder.log(), HasSubstr("Device Name: Stick(Port 2)\r\nDevice Type: joystick (0x14, sub:0x01)"));
}
