#include <gmock/gmock.h>

#include <numbers>
#include <optional>

#include "base/settings/options.h"
#include "device/graphics/camera.h"
#include "device/graphics/state/drawing_states.h"
#include "device/support/graphics_test.h"
#include "field/format/field_env.h"
#include "field/render/background.h"
#include "field/render/field_frame.h"
#include "field/render/field_map.h"
#include "formats/mesh_shapes.h"
#include "formats/mesh_writer.h"

namespace {

constexpr uint32_t red = 0xFFFF0000, green = 0xFF00FF00, blue = 0xFF0000FF, black = 0xFF000000, white = 0xFFFFFFFF;
constexpr uint32_t magenta = 0xFFFF00FF, brown = 0xFF806040;

/// Stripes of eight texels in the top half, red, green, blue and black in turn; blue below.
platform::Image Stripes() {
  constexpr std::array<uint32_t, 4> colours{red, green, blue, black};
  platform::Image picture({64, 64}, blue);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 64; ++x) picture.at(x, y) = colours[x / 8 % 4];
  return picture;
}

std::string TinyFile() {
  mesh::MeshData data;
  data.name = "tiny";
  // Behind the camera: only the background is seen.
  data.mesh = formats::MeshBuilder().add(formats::box({1, 1, 1}), math::Matrix::translation({0, 0, -100})).finish();
  data.materials = {{"tiny", {}, ""}};
  mesh::Frame root{"tiny", {}, {}, {}};
  root.meshes.push_back(std::move(data));
  return formats::write_mesh_file({std::move(root), {}});
}

class Background : public GraphicsTest {
 protected:
  explicit Background(math::Size screen = {64, 64}) : GraphicsTest(screen) {
    WritePicture("mesh\\map\\stripes.png", Stripes());
    folder.write("mesh\\map\\tiny.x", TinyFile());
    map = MakeRef<CFieldMap>();
    EXPECT_TRUE(CFieldMap::Load(*map, "mesh\\map\\tiny.x", nullptr, &env, false));
    env.bgImage = "stripes.png";
    // The background colour clears the view and tints the picture.
    env.bgColor = white;
    env.fov = std::numbers::pi_v<float> / 4;
    env.aspect = 1;
    env.camera = {.at = {0, 0, 0}, .yaw = 0, .pitch = 0, .distance = 10};
  }

  platform::Image Frame(const std::optional<math::Rect>& rect = std::nullopt) {
    const velmo::graphic::scene_state_t scene;
    env.Apply();
    D3D_UpdateScreenTransform();
    ClearScreen(magenta);
    DrawFieldMap(nullptr, &env, rect, map.get());
    return CaptureScreen();
  }

  SFieldEnv env;
  Ref<CFieldMap> map;
};

TEST_F(Background, FlatShowsItsShareOfThePicture) {
  // The top-left quarter: four stripes across the view.
  env.bgImageArgs = {0.5f, 0.5f};
  const platform::Image frame = Frame();
  SaveShot(frame, "background-flat");
  EXPECT_TRUE(RegionIs(frame, {2, 0, 14, 56}, red));
  EXPECT_TRUE(RegionIs(frame, {18, 0, 30, 56}, green));
  EXPECT_TRUE(RegionIs(frame, {50, 0, 62, 56}, black));
}

TEST_F(Background, PipeTurnsWithTheYaw) {
  env.bgForm = SFieldEnv::Pipe;
  // The view spans an eighth of the picture's width from the yaw's share of a turn, mirrored on the other side.
  const struct {
    float yaw;
    uint32_t colour;
  } cases[] = {{0, red}, {std::numbers::pi_v<float> / 2, blue}, {-std::numbers::pi_v<float> / 2, green}};
  for (const auto& c : cases) {
    env.camera.yaw = c.yaw;
    const platform::Image frame = Frame();
    EXPECT_TRUE(RegionIs(frame, {4, 0, 60, 26}, c.colour, 40)) << c.yaw;
    EXPECT_TRUE(RegionIs(frame, {0, 40, 64, 64}, blue, 40)) << c.yaw;
  }
  SaveShot(CaptureScreen(), "background-pipe");
}

TEST_F(Background, SphereFollowsThePitch) {
  env.bgForm = SFieldEnv::Sphere;
  env.camera.pitch = 60 * field_degree;  // Looking down: the lower half of the picture.
  const platform::Image frame = Frame();
  SaveShot(frame, "background-sphere");
  EXPECT_GT(CountPixels(frame, {0, 0, 64, 64}, blue, 40), 1000);
  EXPECT_EQ(CountPixels(frame, {0, 0, 64, 64}, red, 40), 0);
  // Looking up, the top half.
  env.camera.pitch = -60 * field_degree;
  EXPECT_GT(CountPixels(Frame(), {0, 0, 64, 64}, red, 40), 100);
}

TEST_F(Background, LandscapeReachesToTheHorizon) {
  env.bgForm = SFieldEnv::Landscape;
  env.bgFormArg = -5;
  env.bgImageArgs = {4, 4};
  env.camera.pitch = 10 * field_degree;
  const platform::Image frame = Frame();
  SaveShot(frame, "background-landscape");
  // The sky above the horizon keeps the clear colour; the ground below is the picture.
  EXPECT_TRUE(RegionIs(frame, {0, 0, 64, 8}, white));
  EXPECT_EQ(CountPixels(frame, {0, 48, 64, 64}, white), 0);
  const int32_t horizon = LandscapeHorizonRow({0, 0, 64, 64}, env);
  EXPECT_GT(horizon, 8);
  EXPECT_LT(horizon, 48);

  // Looking up, the horizon lies below the view: only the clear colour.
  env.camera.pitch = -60 * field_degree;
  EXPECT_TRUE(RegionIs(Frame(), {0, 0, 64, 64}, white));
}

TEST_F(Background, AnUnknownFormDrawsNothing) {
  env.bgForm = 5;
  const platform::Image frame = Frame();
  EXPECT_TRUE(RegionIs(frame, {0, 0, 64, 64}, 0xFFFF00FF));
}

/// The same view with nothing but the background colour, and the sample garden's glare over it: four directions of two
/// steps each.
class Glare : public Background {
 protected:
  static constexpr math::Rect screen{0, 0, 200, 150};

  Glare() : Background(screen.size()) {
    env.bgImage.clear();
    env.bgColor = brown;
    env.glareSteps = {4, 2};
    env.glareArgs = {0.06f, 0.35f, 0.45f};
  }
};

TEST_F(Glare, BrightensAnEvenSceneEvenlyUpToTheEdgesOfItsRectangle) {
  // Each channel c becomes c x 0xD9 and eight streaks of c x 11 (0.35 / 8 x 255 + 0.5), each rounded, with the scene
  // laid over them at alpha 115 (0.45 x 255 + 0.5). Red: 109 + 8 x 6 = 157, then 128 x 115 / 255 + 157 x 140 / 255 =
  // 143.9. Green: 82 + 8 x 4 = 114, then 105.9. Blue: 54 + 8 x 3 = 78, then 71.7.
  constexpr uint32_t glaring = 0xFF906A48;
  // Edges at odd and even pixels on each side; each twice, as the images are drawn afresh each frame.
  for (const math::Rect rect : {screen, math::Rect{37, 22, 162, 131}}) {
    for (int frame = 0; frame < 2; ++frame) {
      const platform::Image seen = Frame(rect);
      EXPECT_TRUE(RegionIs(seen, rect, glaring, 1)) << rect.left << " " << frame;
      const int outside = screen.width() * screen.height() - rect.width() * rect.height();
      EXPECT_EQ(CountPixels(seen, screen, magenta), outside) << rect.left;
    }
  }
  GlareEnable = 0;
  EXPECT_TRUE(RegionIs(Frame(), screen, brown, 0));
  EXPECT_FALSE(FieldImages.scene || FieldImages.glare);
  GlareEnable = 1;
}

}  // namespace
