#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "base/settings/options.h"
#include "field/container/eye_changer.h"
#include "field/container/garden_scene.h"
#include "field/model/model.h"
#include "platform/host/input_devices.h"
#include "platform/math/angle.h"

namespace {

using velmo::field::get_eye_changer;

/// How many pixels differ between two pictures by more than a little.
int Changed(const platform::Image& a, const platform::Image& b) {
  int changed = 0;
  for (int y = 0; y < a.size().height; ++y)
    for (int x = 0; x < a.size().width; ++x)
      if (!PixelIs(a, {x, y}, b.at(x, y), 12)) ++changed;
  return changed;
}

/// How far the brightness of the region's pixels spreads about its mean: 0 for one flat colour.
double Spread(const platform::Image& picture, const math::Rect& region) {
  double sum = 0, squares = 0;
  for (int y = region.top; y < region.bottom; ++y) {
    for (int x = region.left; x < region.right; ++x) {
      const uint32_t c = picture.at(x, y);
      const double brightness = ((c >> 16 & 0xFF) + (c >> 8 & 0xFF) + (c & 0xFF)) / 3.0;
      sum += brightness;
      squares += brightness * brightness;
    }
  }
  const double count = static_cast<double>(region.width()) * region.height();
  const double mean = sum / count;
  return std::sqrt(std::max(squares / count - mean * mean, 0.0));
}

/// The sample garden in a battle's scene, steered as a player would, at a screen scale under 1.
struct Orbit : GardenScene {
  static constexpr math::Size screen{480, 270};
  static constexpr math::Point middle{240, 135};

  Orbit() : GardenScene(screen) {
    EXPECT_TRUE(field().load_map("garden"));
    field().step_view();
    player.move(middle);
  }

  /// Runs and draws the frames, as the game does.
  platform::Image Frames(int count) {
    while (count-- > 0) {
      player.run();
      scene->draw();
    }
    return CaptureScreen();
  }

  /// Where the battle points the camera: the camera jumps there.
  void Look(const SFieldCamera& camera) { field().environment.camera = target() = camera; }

  /// Drags the pointer by so many pixels, a step a frame, and lets the camera settle.
  platform::Image Drag(int button, math::Point by, int steps) {
    player.button(button, true);
    player.run();
    for (int step = 1; step <= steps; ++step) {
      player.move({middle.x + by.x * step / steps, middle.y + by.y * step / steps});
      player.run();
      scene->draw();
    }
    player.button(button, false);
    player.move(middle);
    return Frames(10);
  }

  SFieldCamera& target() { return field().target_camera; }

  const std::shared_ptr<velmo::field::eye_changer_t> changer =
      get_eye_changer(*scene, field().environment, field().target_camera);
};

TEST_F(Orbit, TheGardenTurnsAndZoomsByDragWheelAndPad) {
  const platform::Image start = Frames(1);
  SaveShot(start, "orbit-start");

  // A quarter of the virtual screen's width to the right turns by 0.768 radians, and the pitch is taken up to 30.
  const platform::Image dragged = Drag(mouse_button::right, {120, -60}, 12);
  SaveShot(dragged, "orbit-drag");
  EXPECT_NEAR(target().yaw, 120 / 0.46875f * 0.003f, 1e-4);
  EXPECT_NEAR(target().pitch, 30 * field_degree, 1e-6);
  EXPECT_NEAR(field().environment.camera.yaw, target().yaw, 1e-3) << "a drag is followed almost at once";
  EXPECT_GE(Changed(start, dragged), 20000);

  // Three notches away from the player, each by the square root of the distance.
  float distance = 120;
  for (int notch = 0; notch < 3; ++notch) {
    player.wheel(1);
    player.run();
    distance -= std::sqrt(distance);
  }
  const platform::Image wheeled = Frames(40);
  SaveShot(wheeled, "orbit-wheel");
  EXPECT_NEAR(target().distance, distance, 1e-3);
  EXPECT_NEAR(field().environment.camera.distance, distance, 0.1) << "glided there";

  // The right stick all the way to the left for a second, and the left trigger pressed in for another.
  player.gamepad().right_x = -32767;
  Frames(60);
  player.gamepad().right_x = 0;
  player.gamepad().left_trigger = 255;
  Frames(60);
  player.gamepad().left_trigger = 0;
  const platform::Image padded = Frames(40);
  SaveShot(padded, "orbit-pad");
  EXPECT_NEAR(target().yaw, 120 / 0.46875f * 0.003f + 2.5f, 2e-3);
  EXPECT_EQ(target().distance, 30);
  EXPECT_GE(Changed(wheeled, padded), 20000);
  EXPECT_EQ(folder.log().find("error"), std::string::npos) << folder.log();
}

// The battle points the camera at a cell under the wall of a terrace, from behind the wall.
TEST_F(Orbit, AWallBetweenTheCameraAndWhatItLooksAtFades) {
  const SFieldCamera behind_wall{.at = {35, 5, 29}, .yaw = math::pi, .pitch = 10 * field_degree, .distance = 60};
  Look(behind_wall);
  const platform::Image solid = Frames(1);
  const platform::Image faded = Frames(60);
  SaveShot(faded, "orbit-wall");
  EXPECT_GE(Changed(solid, faded), 2000);
  // Once the point is in sight, the wall comes back, and fades again only as it hides the point once more.
  Look({.at = {35, 10, 44}, .yaw = math::pi, .pitch = 35 * field_degree, .distance = 60});
  Frames(60);
  Look(behind_wall);
  EXPECT_GE(Changed(faded, Frames(1)), 2000);
}

// The long wall of the middle terrace faces the camera; its joints show in relief as they do plainly without it.
TEST_F(Orbit, TheTerraceWallsKeepTheirBricksInRelief) {
  Look({.at = {17.5f, 1.75f, 22}, .yaw = 0, .pitch = 35 * field_degree, .distance = 60});
  const math::Rect wall{150, 64, 350, 76};
  const double relief = Spread(Frames(30), wall);
  BumpEnable = 0;
  const double plain = Spread(Frames(1), wall);
  BumpEnable = 1;
  EXPECT_GE(plain, 4) << "the region shows the bricks";
  EXPECT_GE(relief, plain / 2);
}

TEST_F(Orbit, EachGraphicsSettingSwitchesItsFeature) {
  // Over the pond towards the waterfall, near enough to see the lamps glare and their posts' shadows. Shaders go last:
  // what they leave out stays out until a map of another name loads.
  Look({.at = {17.5f, 1.75f, 22}, .yaw = 0, .pitch = 35 * field_degree, .distance = 60});
  const platform::Image all = Frames(30);
  SaveShot(all, "orbit-all");
  const struct {
    int32_t* setting;
    const char* name;
    int changed;  // At least this many pixels.
  } settings[] = {{&ReflectLevel, "reflection", 500},
                  {&BumpEnable, "normal-maps", 500},
                  {&ShadowEnable, "shadows", 300},
                  {&GlareEnable, "glare", 5000},
                  {&ShaderEnable, "shaders", 2000}};
  for (const auto& s : settings) {
    *s.setting = 0;
    const platform::Image without = Frames(1);
    *s.setting = 1;
    SaveShot(without, std::string("orbit-without-") + s.name);
    EXPECT_GE(Changed(all, without), s.changed) << s.name;
  }
}

}  // namespace
