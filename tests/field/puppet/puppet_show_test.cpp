// Two puppets of the sample, one of sprites and one articulated, idle half behind a pillar while the camera circles,
// attack, turn grey and fade.

#include <cmath>
#include <filesystem>
#include <numbers>

#include "base/process/process_stack.h"
#include "base/time/timer.h"
#include "device/graphics/camera.h"
#include "device/graphics/state/blends.h"
#include "device/graphics/state/guards.h"
#include "device/mesh/object.h"
#include "device/support/graphics_test.h"
#include "device/support/scripted_input.h"
#include "field/puppet/puppet_leaves.h"
#include "formats/mesh_shapes.h"
#include "formats/mesh_writer.h"
#include "platform/files/drives.h"
#include "platform/math/angle.h"
#include "scenario/picture/scene_visuals.h"
#include "world/core/core.h"
#include "world/core/process.h"
#include "world/renderer/container.h"

namespace {

using namespace velmo;
using puppet::articulated_puppet3d_t;
using puppet::sprite_puppet3d_t;

constexpr uint32_t background = 0xFF000000;
constexpr uint32_t pillar_colour = 0xFFB04030;
// Below the origin that the camera looks at, so that the figures rise through the middle of the
// view.
constexpr float ground = -16;
// With this yaw a unit faces towards negative z, where CircleTo puts the camera at 0 degrees.
constexpr float facing_camera = -std::numbers::pi_v<float> / 2;

/// A box, drawn unlit where it stands.
struct Block final : renderer::node_t {
  Block(const GameFolder& folder, std::string_view name, math::Vector3 size, math::Vector3 at, uint32_t colour) {
    mesh::MeshData body;
    // The place is worked into the vertices here, so the block needs no world matrix of its own
    // when drawn.
    body.mesh = formats::MeshBuilder().add(formats::box(size), math::Matrix::translation(at), 0, colour).finish();
    const std::string file = std::string(name) + ".x";
    // The model is loaded by file name, so the mesh has to be in the game folder before Load is
    // called.
    folder.write(file, formats::write_mesh_file({{std::string(name), {}, {body}, {}}, {}}, {}));
    model = D3DObject::Load(file);
  }

  void render(const renderer::capture_t&) override {}

  void render_pass(const renderer::pass_context_t& context) override {
    // The renderer runs several passes in each frame. Answering just one keeps the block from
    // being drawn again under another blend.
    if (context.pass != renderer::pass_t::blended) return;
    // Keeps the world matrix and restores it when the scope ends, so that whatever Render leaves
    // there does not reach the next drawer.
    const gfx::Scoped world(D3D_State().world);
    // Without lighting the pillar keeps its exact vertex colour, which the comparison with
    // pillar_colour relies on.
    const gfx::Scoped unlit(D3D_State().lighting, false);
    model->Render();
  }

  Ref<D3DObject> model;
};

/// Composes its passes as a field does, with the translucent one that draws what fades.
class FieldScene : public core::core_t {
 public:
  struct Renderer : renderer::container_t {
    using container_t::container_t;

    void setup_camera() override {
      D3D_SetViewMatrix(eye, {}, {0, 1, 0});
      D3D_SetProjectionMatrix(math::half_pi, static_cast<float>(ScreenWidth) / static_cast<float>(ScreenHeight), 1,
                              200);
    }

    void render_3d(const graphic::view_t&) override {
      namespace blend = graphic::blend_index;
      using kind_t = renderer::pass_kind_t;
      const gfx::Scoped blending(D3D_State().blend.enabled, true);
      // The stages run in this order. The translucent one follows the blended one, so a fading
      // unit is laid over the pillar and floor already drawn.
      constexpr std::pair<int32_t, kind_t> stages[] = {{blend::darken, kind_t::darkening},
                                                       {blend::alpha, kind_t::blended},
                                                       {blend::alpha, kind_t::translucent},
                                                       {blend::additive, kind_t::additive},
                                                       {blend::alpha, kind_t::topmost}};
      for (const auto& [blend_index, kind] : stages) {
        // The preset lasts for one pass only and is undone before the next stage sets its own.
        const graphic::scoped_blend_t preset(blend_index);
        run_pass(kind);
      }
    }

    // Written by CircleTo and read by setup_camera, so a new angle shows only once another frame
    // is drawn.
    math::Vector3 eye;
  };

  // The base is constructed before the member renderer, so the constructor of core_t may bind this
  // reference but not use the object behind it yet.
  FieldScene(const std::shared_ptr<FieldScene>& self, inputter::container_t& inputters)
      : core_t(self, "Scene", inputters, renderer) {}
  ~FieldScene() override { renderer.reset_effects(); }

  Renderer renderer{*this};
};

struct PuppetShow : GraphicsTest {
  PuppetShow() : GraphicsTest({640, 360}) {
    // Each scripted frame advances the processes by its step, so the animations follow the
    // script's time. The hook must be in place before the first run.
    player.frame = [](double step) { UpdateProcesses(step, TopProcessName()); };
    GetAppTime();
    player.run();
    scene = pre_shared::make<FieldScene>(inputters);
    StartProcess<core::process_t>(scene);
    scene->prepare();
    scene->life.push_back(token);
    scene->start();
    player.run();

    // The sample's art and data are linked into the test's own folder, not copied. This has to
    // happen before the units are made, as they are built from those files; the reset after it
    // drops puppet data read earlier.
    const auto sample = platform::program_file().parent_path().parent_path() / "game";
    for (const char* art : {"sprite", "articulated", "data"}) {
      std::filesystem::create_symlink(sample / art, folder.program() / art);
    }
    puppet::reset_bt_puppet();
    // At z -12 the pillar stands between the units, at z 0, and the camera's first place at z -60.
    pillar =
        std::make_shared<Block>(folder, "pillar", math::Vector3{9, 60, 3}, math::Vector3{0, 0, -12}, pillar_colour);
    floor = std::make_shared<Block>(folder, "floor", math::Vector3{90, 0.2f, 90}, math::Vector3{0, ground - 0.05f, 0},
                                    0xFF304830);
    scene->drawers.add(pillar);
    scene->drawers.add(floor);

    const puppet::owner_t owner{scene->advancers, scene->renderer};
    // The casts give the tests the concrete types, such as the golem's model(), and yield null if
    // a unit turns out to be of the other kind. The last argument sets the size: doubling it
    // doubles the bounding sphere, as the sphere test shows.
    sprite = std::dynamic_pointer_cast<sprite_puppet3d_t>(puppet::make_unit_puppet(owner, 1, 22));
    golem = std::dynamic_pointer_cast<articulated_puppet3d_t>(puppet::make_unit_puppet(owner, -3, 27));
    sprite->set_position({-11, ground, 0});
    golem->set_position({11, ground, 0});
    // The two pointers have different types, so both are cast to the common base to form one list.
    for (puppet::puppet3d_t* unit :
         {static_cast<puppet::puppet3d_t*>(sprite.get()), static_cast<puppet::puppet3d_t*>(golem.get())}) {
      unit->set_yaw(facing_camera);
    }
  }

  /// Looks at the origin from `degrees` round the y axis, 0 being in front of the units.
  void CircleTo(float degrees) {
    constexpr float distance = 60;
    const float angle = degrees * std::numbers::pi_v<float> / 180;
    // 0 degrees gives (0, 30, -60) and 90 gives (60, 30, 0). The 60 is measured along the ground;
    // the height stays the same all the way round.
    scene->renderer.eye = {distance * std::sin(angle), 30, -distance * std::cos(angle)};
  }

  platform::Image Frames(int count) {
    for (int frame = 0; frame < count; ++frame) {
      // Update comes before drawing, so the picture captured after the loop shows the state that
      // the last step left.
      player.run();
      DrawTopProcess();
    }
    return CaptureScreen();
  }

  ~PuppetShow() override {
    // The units go first, while the scene whose advancers and renderer they were made with still
    // exists. Left to the members' own destruction, they would outlive the release of the
    // processes and visuals.
    sprite.reset();
    golem.reset();
    ReleaseAllProcesses();
    ReleaseVisual(std::nullopt);
  }

  ScriptedInput player;
  inputter::container_t inputters;
  std::shared_ptr<void> token = std::make_shared<int>();
  std::shared_ptr<FieldScene> scene;
  std::shared_ptr<Block> pillar, floor;
  std::shared_ptr<sprite_puppet3d_t> sprite;
  std::shared_ptr<articulated_puppet3d_t> golem;
};

bool IsGrey(uint32_t argb) {
  const int r = argb >> 16 & 0xFF, g = argb >> 8 & 0xFF, b = argb & 0xFF;
  // Compares neighbouring channels only, so red and blue may differ by up to 22. Alpha is ignored.
  return std::abs(r - g) < 12 && std::abs(g - b) < 12;
}

TEST_F(PuppetShow, IdleBehindAPillarTurnWithTheCameraAttackGreyAndFade) {
  ASSERT_TRUE(sprite);
  ASSERT_TRUE(golem);
  EXPECT_EQ(golem->model_name, "unit\\ch003");
  EXPECT_EQ(golem->kind, 'A');
  CircleTo(0);
  // Enough frames for both units to settle into their idle pictures before the shot.
  platform::Image idle = Frames(20);
  SaveShot(idle, "idle");
  EXPECT_EQ(sprite->playing_name(), "STAND");
  EXPECT_EQ(sprite->direction_index(), 0);
  // The pillar stands in front of the inner halves of both, and the outer halves show.
  EXPECT_TRUE(RegionIs(idle, {306, 100, 334, 200}, pillar_colour));
  EXPECT_TRUE(RegionHas(idle, {240, 150, 300, 230}, 0xFF3F7FD0, 24));  // The sprite's tunic.
  EXPECT_TRUE(RegionHas(idle, {340, 120, 400, 220}, 0xFF8A8F88, 24));  // The golem's stone.

  // Round the units: their left, their back from either side, their front right.
  const struct {
    float degrees;
    int index;
    bool mirrored;
    const char* shot;
  } views[] = {
      {55, 2, false, "turn-55"}, {140, 3, false, "turn-140"}, {-140, 3, true, "turn-220"}, {-60, 1, true, "turn-300"}};
  for (const auto& view : views) {
    CircleTo(view.degrees);
    const platform::Image picture = Frames(3);
    SaveShot(picture, view.shot);
    EXPECT_EQ(sprite->direction_index(), view.index) << view.degrees;
    EXPECT_EQ(sprite->mirrored(), view.mirrored) << view.degrees;
  }

  CircleTo(-20);
  Frames(3);
  // A clone picks the picture that the camera sees at once, though it faces as its original does.
  const puppet::owner_t owner{scene->advancers, scene->renderer};
  auto twin = sprite->clone(owner);
  ASSERT_TRUE(twin);
  // No frame has run since the clone was made, so the direction must have been chosen while
  // cloning.
  EXPECT_EQ(twin->direction_index(), sprite->direction_index());
  EXPECT_EQ(twin->position().x, sprite->position().x);
  // The twin stands exactly where the original does, so it has to go before the next shot.
  twin.reset();
  ASSERT_TRUE(sprite->play_motion("ATTACK"));
  ASSERT_TRUE(golem->play_motion("ATTACK"));
  // The attack has only just begun, so polling must not end it. The 18 frames that follow stop
  // within it, and the 60 after those outlast it.
  EXPECT_FALSE(sprite->poll_motion());
  SaveShot(Frames(18), "attack");
  EXPECT_EQ(sprite->playing_name(), "ATTACK");
  EXPECT_EQ(golem->playing_name(), "ATTACK");
  EXPECT_EQ(sprite->motion_length("ATTACK").hits, std::vector<double>{0.3});
  Frames(60);
  EXPECT_EQ(sprite->player_state(), puppet::puppet_t::player_state_t::passive);
  EXPECT_EQ(golem->player_state(), puppet::puppet_t::player_state_t::passive);

  // A grey of 0 takes all the colour out. These four handles must stay alive until the end of the
  // test, as releasing one would undo its effect.
  const auto grey = sprite->add_grey(0);
  const auto golem_grey = golem->add_grey(0);
  const auto fade = sprite->add_alpha(0.5);
  const auto golem_fade = golem->add_alpha(0.5);
  const platform::Image faded = Frames(2);
  SaveShot(faded, "grey");
  EXPECT_FALSE(RegionHas(faded, {160, 80, 300, 300}, 0xFF3F7FD0, 24));
  EXPECT_TRUE(IsGrey(faded.at(438, 205))) << std::hex << faded.at(438, 205);
  // The golem's alpha is in its colour and its alpha multiplier both: at half, its parts show at a quarter.
  EXPECT_EQ(golem->model()->ColorMultiplier() >> 24, 128u);
  EXPECT_FLOAT_EQ(golem->model()->AlphaMultiplier(), 0.5f);
  // The colour's alpha of 128 times the multiplier of 0.5 gives 64.
  EXPECT_EQ(golem->model()->Parts()[3].vertices[0].color >> 24, 64u);  // The body.

  *fade = 0.001;
  *golem_fade = 0.001;
  const platform::Image gone = Frames(1);
  SaveShot(gone, "gone");
  // An alpha of 0.001 makes 0.255 of 255, which rounds to 0, and a unit with a zero alpha byte is
  // hidden instead of drawn.
  EXPECT_FALSE(sprite->display().visible);
  EXPECT_FALSE(golem->display().visible);
}

}  // namespace

namespace {

// The sphere stands on the figure as drawn: the feet inside, its middle above them, and as large as the figure's scale.
TEST_F(PuppetShow, TheBoundingSphereHoldsTheFigureAsDrawn) {
  const puppet::owner_t owner{scene->advancers, scene->renderer};
  // Twice the sizes 22 and 27 of the fixture's own units, so that the radii can be compared as a
  // ratio of two.
  const auto big_sprite = puppet::make_unit_puppet(owner, 1, 44);
  const auto big_golem = puppet::make_unit_puppet(owner, -3, 54);
  ASSERT_TRUE(big_sprite && big_golem);
  big_sprite->set_position({-11, ground, 20});
  big_golem->set_position({11, ground, 20});
  CircleTo(0);
  // The sphere is that of the figure as drawn, so some frames must pass before it is asked for.
  Frames(3);
  const std::pair<puppet::puppet3d_t*, puppet::puppet3d_t*> pairs[] = {{sprite.get(), big_sprite.get()},
                                                                       {golem.get(), big_golem.get()}};
  for (const auto& [unit, big] : pairs) {
    const math::Sphere sphere = unit->bounding_sphere();
    EXPECT_GT(sphere.radius, 2) << unit->model_name;
    // The position is the point on the ground where the unit stands, and it must not fall outside
    // the sphere.
    EXPECT_LE(math::length(unit->position() - sphere.center), sphere.radius) << unit->model_name;
    EXPECT_GT(sphere.center.y, ground + sphere.radius / 4) << unit->model_name;
    EXPECT_NEAR(big->bounding_sphere().radius / sphere.radius, 2, 0.1) << unit->model_name;
  }
}

}  // namespace
