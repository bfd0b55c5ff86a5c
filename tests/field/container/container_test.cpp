/*
 * Loads maps into a field container inside a started scene and checks the container's camera
 * state, the device's view and the renderer's globals. A load fills the environment, the target
 * camera and a copy of the environment as loaded. After that, step_view moves the shown camera
 * towards the target, while modifiers and the debug camera are laid over the result without being
 * written back. Globals such as FieldPassHook, FieldMapList and the screen size are shared between
 * containers, so what one test leaves there can reach the next. Time advances through player.run,
 * 60 frames to a second.
 */
#include <gmock/gmock.h>

#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "base/screen/screen.h"
#include "base/screen/typed_keys.h"
#include "device/graphics/application.h"
#include "device/graphics/state/defaults.h"
#include "field/container/debug_camera.h"
#include "field/container/garden_scene.h"
#include "field/model/model.h"
#include "field/render/shadow_map.h"
#include "field/support/ground_meshes.h"
#include "platform/math/angle.h"
#include "platform/text/sjis.h"
#include "vlib/node/renderer.h"
#include "world/renderer/pass.h"

namespace {

using namespace velmo;
using math::Vector3;
using testing::ElementsAre;
using testing::HasSubstr;

const SFieldCamera garden_camera{.at = {35, 5, 25}, .yaw = 0, .pitch = 35 * field_degree, .distance = 120};
const SFieldCamera default_camera{.at = {}, .yaw = 0, .pitch = 20 * field_degree, .distance = 80};

// The scene is already started here but has no map, so a test has to call load_map before it can
// expect one.
struct Field : GardenScene {
  /// A flat field of grass without an environment file.
  void WritePlainMap() const {
    GroundMesh plain;
    plain.quad({0, 0}, {40, 40});
    folder.write("mesh\\map\\plain.x", plain.file());
  }

  // Taken from what the device was given, so it shows the debug camera's zoom, which the
  // container's environment does not hold.
  float ViewDistance() const { return length(D3DApp->view.target - D3DApp->view.eye); }
};

// No frame runs between the load and these checks, so load_map itself has to bring the device's
// view and the pass hook up to date.
TEST_F(Field, LoadsTheGardenWithItsEnvironmentAndLooksThereAtOnce) {
  ASSERT_TRUE(field().load_map("garden"));
  ASSERT_NE(field().field_map(), nullptr);
  EXPECT_EQ(field().environment.camera, garden_camera);
  EXPECT_EQ(field().target_camera, garden_camera);
  EXPECT_EQ(field().loaded_environment.camera, garden_camera);
  EXPECT_EQ(D3DApp->view.target, garden_camera.at);
  EXPECT_EQ(FieldPassHook.context, &field());
  EXPECT_EQ(folder.log().find("error"), std::string::npos) << folder.log();
}

// The callback has to run before the environment is copied to the target and to
// loaded_environment. Otherwise those two would keep the file's distance of 120 while the
// environment had 90.
TEST_F(Field, TheAdjusterChangesTheEnvironmentBeforeAllElse) {
  ASSERT_TRUE(field().load_map("garden", [](SFieldEnv& environment) { environment.camera.distance = 90; }));
  EXPECT_EQ(field().target_camera.distance, 90);
  EXPECT_EQ(field().loaded_environment.camera.distance, 90);
  EXPECT_NEAR(ViewDistance(), 90, 1e-3);
}

// The factor is 16:9 divided by the screen's own ratio, but at least 1. 1280 by 800 is 1.6, and
// 1.7778 / 1.6 gives 1.1111; 2560 by 1080 is wider than 16:9 and keeps the file's 30 degrees.
TEST_F(Field, ANarrowScreenWidensTheViewToKeepWhatIsSeenAcross) {
  const struct {
    int width, height;
    float factor;
  } screens[] = {{1024, 768, 1.3333334f}, {1280, 800, 1.1111112f}, {1024, 576, 1}, {2560, 1080, 1}};
  for (const auto& screen : screens) {
    ScreenWidth = screen.width;
    ScreenHeight = screen.height;
    ASSERT_TRUE(field().load_map("garden"));
    EXPECT_FLOAT_EQ(field().environment.fov, 30 * field_degree * screen.factor) << screen.width;
  }
  // The screen size is global, so it is put back for the tests that follow.
  ScreenWidth = VirtualScreenWidth;
  ScreenHeight = VirtualScreenHeight;
}

TEST_F(Field, AMapWithoutEnvironmentFileHasTheDefaults) {
  WritePlainMap();
  ASSERT_TRUE(field().load_map("plain"));
  EXPECT_EQ(field().environment.camera, default_camera);
  EXPECT_EQ(field().target_camera, default_camera);
}

TEST_F(Field, ABrokenEnvironmentFileIsLoggedWithItsLineAndGivesTheDefaults) {
  WritePlainMap();
  folder.write("mesh\\map\\plain_env.txt", "// Evening\r\n@bg_color 150 190 228\r\n@camera 35 5 x 0 35 120\r\n");
  ASSERT_TRUE(field().load_map("plain"));
  EXPECT_THAT(folder.log(), HasSubstr("CFieldExtend: error: file("));
  EXPECT_THAT(folder.log(), HasSubstr("plain_env.txt): line(3): " + sjis::from_utf8("カメラの指定が間違ってます。x")));
  EXPECT_EQ(field().environment.bgColor, 0u) << "what was read before the error is dropped too";
  EXPECT_EQ(field().environment.camera, default_camera);
}

// A failed load does not fall back to the previous map: the garden is gone after the empty name,
// and both cameras are reset. Drawing has to cope with having no map.
TEST_F(Field, AnEmptyNameOrAMissingModelLeavesNoMap) {
  ASSERT_TRUE(field().load_map("garden"));
  EXPECT_FALSE(field().load_map(""));
  EXPECT_EQ(field().field_map(), nullptr);
  EXPECT_TRUE(FieldMapList.empty());
  EXPECT_EQ(field().environment.camera, default_camera);
  EXPECT_EQ(field().target_camera, default_camera);

  EXPECT_FALSE(field().load_map("nowhere"));
  EXPECT_EQ(field().field_map(), nullptr);
  scene->draw();  // The plain scene.
}

// The renderer's shared state lasts from the first map to the last: a map loaded over another joins it before the old
// one goes, and the old one's water plane stays, to be averaged with any that a later map brings.
TEST_F(Field, ANewMapTakesOverTheRenderersSharedStateFromTheOldOne) {
  ASSERT_TRUE(field().load_map("garden"));
  scene->draw();
  ASSERT_TRUE(FieldImages.sky && FieldShadowMap);
  const Vector3 water = WaterNormal;
  ASSERT_NE(water, Vector3{});
  WritePlainMap();
  ASSERT_TRUE(field().load_map("plain"));
  EXPECT_EQ(FieldMapList.size(), 1u);
  EXPECT_EQ(WaterNormal, water);
  EXPECT_NE(FieldRenderFlags & (material_flag::water | material_flag::reflect), 0u);
  EXPECT_TRUE(FieldImages.sky && FieldShadowMap);
}

// The hook points at the container that loaded last. It has to be cleared on destruction, or the
// renderer would call into a freed object; the fixture's own field has loaded nothing here that
// could take its place.
TEST_F(Field, AContainerThatGoesTakesItsHookWithIt) {
  WritePlainMap();
  auto other = std::make_unique<field::container_t>(*scene, false);
  ASSERT_TRUE(other->load_map("plain"));
  EXPECT_EQ(FieldPassHook.context, other.get());
  other.reset();
  EXPECT_FALSE(FieldPassHook);
}

struct Lift final : environment_modifier::node_t {
  void modify(environment_modifier::environment_t& environment) override { environment.camera.at.y += 2; }
};

// The target moves from 35 to 45, and a fifth of that gap of 10 is 2, hence 37. The view's height
// of 7 is the file's 5 plus the modifier's 2. Were the 2 written back, it would be added again on
// the next step.
TEST_F(Field, StepsTowardsANewTargetAndShowsItWithTheModifiersAtOnce) {
  ASSERT_TRUE(field().load_map("garden"));
  const auto lift = std::make_shared<Lift>();
  field().modifiers.add(lift);
  field().target_camera.at.x += 10;
  field().step_view();
  // The file's speed of 4 closes a fifth of the gap in a frame.
  EXPECT_FLOAT_EQ(field().environment.camera.at.x, 37);
  EXPECT_EQ(D3DApp->view.target, (Vector3{37, 7, 25}));
  EXPECT_EQ(field().environment.camera.at.y, 5) << "the modifier changes only what is shown";
}

TEST_F(Field, AYawThatHasArrivedIsUnwoundByWholeTurns) {
  ASSERT_TRUE(field().load_map("garden"));
  field().target_camera.yaw = 7 * math::pi;
  // Close enough to count as arrived. Four whole turns then come off 7 pi, which leaves -pi.
  // Target and camera have to be unwound together, or the camera would set off on several turns
  // towards the old number.
  field().environment.camera.yaw = 7 * math::pi - 0.0004f;
  field().step_view();
  EXPECT_NEAR(field().environment.camera.yaw, -math::pi, 1e-5);
  EXPECT_EQ(field().target_camera.yaw, field().environment.camera.yaw);

  // From -pi to 3 is about 6.14, so a camera still more than 1 away has neither jumped nor counted
  // as arrived.
  field().target_camera.yaw = 3;
  field().step_view();
  EXPECT_GT(std::abs(field().environment.camera.yaw - 3), 1) << "still on its way";
}

/// Notes the passes in which it is asked to draw, and how the device stands then.
struct PassProbe final : renderer::node_t, drawer::node_t {
  void render(const renderer::capture_t&) override {}
  void render_pass(const renderer::pass_context_t& context) override {
    passes.push_back(context.pass);
    // Both flags stay set once raised, so one pass with fog or a leftover world matrix is enough
    // to fail the test.
    fogged = fogged || D3D_State().fog.enabled;
    placed = placed || D3D_State().world != graphic::identity_matrix;
  }
  // The number of passes seen so far places this call among them: 2 means after shadow and
  // darkening, but before this node's own turn in the blended pass.
  void draw(const graphic::view_t&) override { drawn_after.push_back(passes.size()); }

  std::vector<renderer::pass_t> passes;
  std::vector<size_t> drawn_after;
  bool fogged = false;
  bool placed = false;
};

TEST_F(Field, ItsNodesDrawInTheMainImageBetweenTheMapsGroups) {
  using enum renderer::pass_t;
  ASSERT_TRUE(field().load_map("garden"));
  const auto low = std::make_shared<PassProbe>(), high = std::make_shared<PassProbe>();
  // The probe has two node bases, so the call names the one whose order is meant. An order this
  // close to the lowest integer puts the drawer in the early group; the other probe keeps its
  // default order and draws last.
  low->drawer::node_t::set_order(std::numeric_limits<int32_t>::min() + 5);
  field().add(low);
  field().add(high);
  scene->draw();
  // Neither in the reflection, under the water nor in the shadow map; without fog and without a model's placement.
  EXPECT_THAT(low->passes, ElementsAre(shadow, darkening, blended, additive, translucent, topmost));
  EXPECT_FALSE(low->fogged);
  EXPECT_FALSE(low->placed);
  // The lowest drawers go in the blended pass, under what the map draws later; the rest after every pass.
  EXPECT_THAT(low->drawn_after, ElementsAre(2));
  EXPECT_THAT(high->drawn_after, ElementsAre(6));
}

// 30 frames of 1/60 second make 0.5. The second check compares with the same starting clock, so
// the 30 frames run under the suspender must add nothing.
TEST_F(Field, AnimatesTheMapWithTheScenesTime) {
  ASSERT_TRUE(field().load_map("garden"));
  const double clock = ModelClock;
  player.run(30);
  EXPECT_NEAR(ModelClock - clock, 0.5, 1e-9);
  scene->suspender = token;
  player.run(30);
  EXPECT_NEAR(ModelClock - clock, 0.5, 1e-9);
  scene->suspender.reset();
}

// A with an arrow slides the point looked at, E with a paging key changes the distance, and Home
// with either letter undoes that letter's part alone. With a yaw of 0, sliding across the screen
// changes x and leaves z at 25.
TEST_F(Field, TheDebugCameraMovesOnlyWhatIsShown) {
  ASSERT_TRUE(field().load_map("garden"));
  const auto hold = [&](std::initializer_list<std::string_view> keys, int frames) {
    for (const auto key : keys) player.down(key);
    player.run(frames);
    // Drawn while the keys are still down, so the view that the test reads belongs to the last
    // held frame.
    scene->draw();
    for (const auto key : keys) player.up(key);
  };
  hold({"A", "Right"}, 30);
  const Vector3 slid = D3DApp->view.target;
  EXPECT_GT(slid.x, 36);
  EXPECT_NEAR(slid.z, 25, 0.01) << "across the screen";
  // 900 frames are 15 seconds, long enough to run into the lower limit of 0.1, which keeps the eye
  // from reaching the target.
  hold({"E", "PageUp"}, 900);
  EXPECT_NEAR(ViewDistance(), 0.1f, 1e-4) << "no nearer";
  EXPECT_EQ(field().environment.camera, garden_camera);

  hold({"E", "Home"}, 1);
  EXPECT_NEAR(ViewDistance(), 120, 1e-3);
  EXPECT_EQ(D3DApp->view.target, slid) << "E takes back only its own";
  hold({"A", "Home"}, 1);
  EXPECT_EQ(D3DApp->view.target, garden_camera.at);
}

// Passing false makes the debug camera's keys depend on the overlay and the menu key, unlike in
// the other fixture.
struct GatedField : GardenScene {
  GatedField() : GardenScene({VirtualScreenWidth, VirtualScreenHeight}, false) {}
};

// Both conditions are tried separately: first the menu key without the overlay, then the overlay
// without the menu key. The view may move only when both hold.
TEST_F(GatedField, WantsTheMenuKeyWithTheOverlayOn) {
  ASSERT_TRUE(field().load_map("garden"));
  const auto slide = [&](bool menu) {
    for (const auto key : {"A", "Right"}) player.down(key);
    if (menu) player.down("Menu");
    player.run(10);
    scene->draw();
    for (const auto key : {"A", "Right", "Menu"}) player.up(key);
  };
  slide(true);
  EXPECT_EQ(D3DApp->view.target, garden_camera.at) << "the overlay is off";

  // The overlay is switched on by typing its word with the menu key held; the characters are
  // queued first and taken up by the next frame.
  player.down("Menu");
  for (const char character : std::string_view("debugdraw")) AddTypedCharacter(character);
  player.run();
  player.up("Menu");
  ASSERT_TRUE(scene->overlay.enabled());
  slide(false);
  EXPECT_EQ(D3DApp->view.target, garden_camera.at) << "without the menu key";
  slide(true);
  EXPECT_GT(D3DApp->view.target.x, garden_camera.at.x + 1);
}

// The eye's three numbers are yaw and pitch in degrees and the distance, not a position. A sum is
// spelled out only when there is something to add.
TEST(DebugCameraLine, ShowsTheCameraAndWhatMakesIt) {
  SFieldEnv environment;
  EXPECT_EQ(field::debug_camera_line(environment, std::nullopt), "eye(0,20,80) at(0,0,0)");
  environment.camera.at = {0, 2, 0};
  environment.cameraOffset = {1, 0, 0};
  EXPECT_EQ(field::debug_camera_line(environment, std::nullopt), "eye(0,20,80) at(1,2,0)=(0,2,0)+(1,0,0)");
  // The parts add up component by component: a yaw of 0 + 90, a distance of 80 - 10 = 70, and a
  // point of (1,2,0) + (0,0,5).
  const field::debug_offset_t offset{.at = {0, 0, 5}, .yaw = math::half_pi, .distance = -10};
  EXPECT_EQ(field::debug_camera_line(environment, offset),
            "eye(90,20,70) at(1,2,5) = org(eye(0,20,80) at(1,2,0)=(0,2,0)+(1,0,0)) + dbg(eye(90,0,-10) at(0,0,5))");
}

}  // namespace
