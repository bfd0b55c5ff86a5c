/*
 * Feeds scripted mouse, keyboard and gamepad input to the eye changer and checks the target camera
 * it writes. The changer holds on to the field's environment and target camera: input moves the
 * target and also sets the follow speed of the component it moved, so each device has its own
 * feel. No map is loaded, and the tests read the target rather than the camera that follows it.
 */
#include <gmock/gmock.h>

#include <functional>
#include <string_view>

#include "base/settings/options.h"
#include "device/cursor/cursor.h"
#include "field/container/eye_changer.h"
#include "field/container/garden_scene.h"
#include "platform/host/input_devices.h"
#include "platform/host/pads.h"

namespace {

using velmo::field::eye_changer_t;
using velmo::field::get_eye_changer;

// 70 degrees in radians.
constexpr float highest_pitch = 1.2217305f;

// Two back-buffer pixels to a unit of the virtual screen.
struct EyeChanger : GardenScene {
  EyeChanger() : GardenScene({2 * VirtualScreenWidth, 2 * VirtualScreenHeight}) {
    field().target_camera = {.at = {35, 5, 25}, .yaw = 0, .pitch = 0.6f, .distance = 100};
    player.move({1000, 500});
    player.run();
  }
  // The options are globals, so a reversal left on would turn the sticks of later tests the wrong
  // way.
  ~EyeChanger() override { BattleCameraHReverse = BattleCameraVReverse = 0; }

  /// Moves the pointer by so many pixels, in equal steps a frame.
  void Drag(int button, math::Point by, int steps = 10) {
    // The press gets a frame of its own before the pointer moves, so the drag starts from the
    // resting point. The button stays down afterwards, which lets a test look at the cursor during
    // the drag; Release ends it.
    player.button(button, true);
    player.run();
    for (int step = 1; step <= steps; ++step) {
      player.move({1000 + by.x * step / steps, 500 + by.y * step / steps});
      player.run();
    }
  }

  // The button goes up a frame before the pointer returns, so the way back does not count as a
  // drag.
  void Release(int button) {
    player.button(button, false);
    player.run();
    player.move({1000, 500});
  }

  SFieldCamera& target() { return field().target_camera; }
  // Components 3, 4 and 5 are the speeds of yaw, pitch and distance.
  float speed(int component) { return field().environment.cameraSpeed[component]; }

  // Held here because the changer lives only as long as someone owns it. As a member of the
  // derived fixture it is destroyed before the scene it was made for.
  std::shared_ptr<eye_changer_t> changer = get_eye_changer(*scene, field().environment, field().target_camera);
};

TEST_F(EyeChanger, TheRightButtonTurnsByTheVirtualScreensUnitsUpToItsHighestPitch) {
  BattleCameraHReverse = 1;  // The drag does not heed it.
  // 200 pixels are 100 units, at 0.003 radians each.
  Drag(mouse_button::right, {200, 0});
  EXPECT_NEAR(target().yaw, 0.3f, 1e-5);
  EXPECT_EQ(speed(3), 1.1f);
  EXPECT_EQ(speed(4), 1.1f);
  EXPECT_EQ(CursorState, 3) << "held while it turns";
  // 500 units would add 1.5 to the pitch of 0.6, well past the limit, so the result is exactly the
  // limit.
  Drag(mouse_button::right, {0, 1000});
  EXPECT_EQ(target().pitch, highest_pitch);
  Release(mouse_button::right);
  EXPECT_NE(CursorState, 3);
  EXPECT_EQ(target().distance, 100);
}

TEST_F(EyeChanger, TheMiddleButtonZooms) {
  // A single step, because the root is taken from the current distance: ten small steps would add
  // up to a slightly different zoom.
  Drag(mouse_button::middle, {0, 80}, 1);
  // 40 units down at once, by the square root of 100 and 0.025.
  EXPECT_NEAR(target().distance, 110, 1e-4);
  EXPECT_EQ(speed(5), 1.0f);
  EXPECT_EQ(target().yaw, 0);
}

TEST_F(EyeChanger, TheWheelStepsByTheSquareRootOfTheDistanceWithinItsLimits) {
  player.wheel(-1);
  player.run();
  EXPECT_NEAR(target().distance, 110, 1e-4);
  EXPECT_EQ(speed(5), 5.0f);
  player.wheel(3);
  player.run();
  // Three notches in one frame share one root, that of 110, instead of taking a new one after each
  // notch.
  EXPECT_NEAR(target().distance, 110 - 3 * std::sqrt(110.0f), 1e-4);
  target().distance = 150;
  player.wheel(-2);
  player.run();
  EXPECT_EQ(target().distance, 150);

  changer->enabled = false;
  player.wheel(3);
  player.run();
  EXPECT_EQ(target().distance, 150);
}

// The root of 100 is 10, and 10 * 15 / 60 takes 2.5 off in the first frame. Ten seconds more reach
// the lower limit of 30.
TEST_F(EyeChanger, PageUpGlidesInAtFifteenRootsASecondDownToItsLimit) {
  player.down("PageUp");
  player.run();
  EXPECT_NEAR(target().distance, 100 - 10 * 15.0 / 60, 1e-4);
  EXPECT_EQ(speed(5), 1.5f);
  player.run(600);
  EXPECT_EQ(target().distance, 30);
  player.down("PageDown");
  player.run();
  EXPECT_EQ(target().distance, 30) << "the two together do nothing";
  player.up("PageUp");
  player.up("PageDown");
}

TEST_F(EyeChanger, SticksTurnByTheCubeOfTheirPush) {
  // 22937 is 0.7 of the full 32767 but counts as half a push, whose cube is 0.125. At 2.5 radians
  // a second, 12 frames then turn by 0.0625; a full push turns by 0.5.
  const struct {
    std::string_view name;
    std::function<void(ScriptedInput&, bool)> hold;
    int32_t reversed;
    float yaw, pitch;  // After a fifth of a second.
  } cases[] = {
      {"right stick, half way", [](ScriptedInput& p, bool on) { p.gamepad().right_x = on ? 22937 : 0; }, 0,
       -0.2f * 2.5f * 0.125f, 0},
      {"reversed", [](ScriptedInput& p, bool on) { p.gamepad().right_x = on ? 22937 : 0; }, 1, 0.2f * 2.5f * 0.125f, 0},
      {"main stick with the third button",
       [](ScriptedInput& p, bool on) {
         p.gamepad().left_x = on ? 32767 : 0;
         p.gamepad().buttons = static_cast<uint16_t>(on ? gamepad_button::x : 0u);
       },
       0, -0.5f, 0},
      {"main stick alone", [](ScriptedInput& p, bool on) { p.gamepad().left_x = on ? 32767 : 0; }, 0, 0, 0},
      {"arrows with Shift",
       [](ScriptedInput& p, bool on) {
         on ? p.down("Shift") : p.up("Shift");
         on ? p.down("Up") : p.up("Up");
       },
       0, 0, 0.5f},
      {"arrows alone", [](ScriptedInput& p, bool on) { on ? p.down("Up") : p.up("Up"); }, 0, 0, 0},
  };
  for (const auto& c : cases) {
    target().yaw = 0;
    target().pitch = 0.6f;
    BattleCameraHReverse = c.reversed;
    c.hold(player, true);
    player.run(12);
    c.hold(player, false);
    player.run();
    EXPECT_NEAR(target().yaw, c.yaw, 2e-3) << c.name;
    EXPECT_NEAR(target().pitch, 0.6f + c.pitch, 2e-3) << c.name;
  }
}

// While one is held, a second request returns it and ignores the cameras passed in. The scene must
// not own it, or the reset would not free it.
TEST_F(EyeChanger, ThereIsOneWhileItIsHeld) {
  SFieldEnv other;
  SFieldCamera other_target;
  EXPECT_EQ(get_eye_changer(*scene, other, other_target), changer);
  const std::weak_ptr<eye_changer_t> first = changer;
  changer.reset();
  EXPECT_TRUE(first.expired());
  // Declared after the two objects it steers, so it is destroyed before them.
  const auto second = get_eye_changer(*scene, other, other_target);
  EXPECT_NE(second, nullptr);
  player.wheel(-1);
  player.run();
  EXPECT_EQ(target().distance, 100) << "the new one steers the other camera";
}

}  // namespace
