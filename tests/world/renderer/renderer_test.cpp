/*
 * Checks scene drawing by the traces it leaves: probe nodes log the calls and the device state
 * they meet, and pictures and projected points are compared with values worked out from the
 * camera. The fixture supplies a started `scene` and a `player`; a test about ageing calls
 * `player.run()` and then `scene->draw()` for each frame. Unless a test moves `eye`, the camera
 * stands at (0, 0, -10) and looks at the origin with a right angle of view on a 200 x 200 screen,
 * whose centre is (100, 100).
 */
#include <gmock/gmock.h>

#include "effect/battle/basic/rings.h"
#include "effect/kit/kit.h"
#include "effect/list/effect_list.h"
#include "effect/support/effect_test.h"
#include "world/renderer/camera.h"
#include "world/renderer/projection.h"
#include "world/support/scene_test.h"

namespace {

using namespace velmo;
using namespace velmo::renderer;
using math::Vector3;
using Renderer = SceneTest;

// One node behind three interfaces that log to one string, so the order between the interfaces is
// checked as well as the order of the passes.
struct Everything : drawer::pre::node_t, drawer::node_t, renderer::node_t {
  void pre_draw(const graphic::view_t&) override { calls += "pre "; }
  void render(const capture_t&) override { calls += "render "; }
  void draw(const graphic::view_t&) override { calls += D3D_State().depth.test ? "deep" : "flat"; }

  void render_pass(const pass_context_t& context) override {
    // An entry is the pass number, then "w" if depth is written and "+" if blending is additive:
    // pass 2 with depth writing logs "2w ", pass 4 with additive blending "4+ ".
    const gfx::State& state = D3D_State();
    calls += std::to_string(static_cast<int>(context.pass)) + (state.depth.write ? "w" : "") +
             (state.blend.color == gfx::additive_blending ? "+ " : " ");
  }

  std::string calls;
};

TEST_F(Renderer, RunsItsPassesInOrderAndPutsTheStateBack) {
  const auto node = std::make_shared<Everything>();
  node->drawer::node_t::set_order(-5);
  // Adding the node to the drawers alone also brings it the renderer's calls, and the one removal
  // ends them: the second draw adds nothing to `calls`.
  scene->drawers.add(node);
  const gfx::State before = D3D_State();
  scene->draw();
  scene->drawers.remove(node.get());
  scene->draw();
  EXPECT_EQ(node->calls, "pre render 1 2w 4+ 5 flat");
  EXPECT_EQ(D3D_State().blend, before.blend);
  EXPECT_EQ(D3D_State().depth, before.depth);
  EXPECT_EQ(D3D_State().alpha_test, before.alpha_test);
}

TEST_F(Renderer, EffectsAgeOnlyWhileTheCoreRuns) {
  // Runs whole frames, update before draw, and returns how many particles the additive slot still
  // holds.
  const auto rings_after = [&](int frames) {
    while (frames-- > 0) {
      player.run();
      scene->draw();
    }
    return ParticlesIn(Slot::Additive).size();
  };
  SpawnGroundRing(argb::white, Slot::Additive, 0.1, "ring00", {}, 1);
  // Ten suspended frames leave the ring alone. The counts below go on from there: it outlives 3
  // running frames and is gone by the tenth.
  scene->suspender = token;
  EXPECT_EQ(rings_after(10), 1u);
  scene->suspender.reset();
  EXPECT_EQ(rings_after(3), 1u);
  EXPECT_EQ(rings_after(7), 0u);
}

/// An effect that keeps count of the time it is given and of its draws.
class Tally final : public CEffect {
 public:
  explicit Tally(uint32_t mask) : CEffect(EffectType(Slot::Additive), mask, mask) {}
  bool Update(double dt) override {
    aged += dt;
    return true;
  }
  void Draw() override { ++draws; }

  double aged = 0;
  int draws = 0;
};

TEST_F(Renderer, LeavesTheStorysEffectsToTheStory) {
  // The two effects differ in their mask alone, so the mask decides which one the scene updates
  // and draws.
  const Ref<Tally> scenes = MakeRef<Tally>(normal_effect_mask);
  const Ref<Tally> storys = MakeRef<Tally>(script_effect_mask);
  for (int frame = 0; frame < 5; ++frame) {
    player.run();
    scene->draw();
  }
  EXPECT_GT(scenes->aged, 0);
  EXPECT_GT(scenes->draws, 0);
  EXPECT_EQ(storys->aged, 0);
  EXPECT_EQ(storys->draws, 0);
  ClearAllEffects();
}

TEST_F(Renderer, TheViewStampMovesOnlyWithTheCamera) {
  scene->draw();
  const uint32_t stamp = view_stamp;
  scene->draw();
  EXPECT_EQ(view_stamp, stamp);
  // The eye is now 10 up and 10 back along x: the pitch is atan(10 / 10), a quarter of pi, and the
  // view runs along +x, a quarter turn from the first view along +z.
  scene->renderer.eye = {-10, 10, 0};
  scene->draw();
  EXPECT_NE(view_stamp, stamp);
  EXPECT_NEAR(camera.pitch, math::pi / 4, 1e-5);
  EXPECT_NEAR(camera.yaw, math::half_pi, 1e-5);
}

/// What the renderers find set in each pass.
struct PassProbe : renderer::node_t {
  struct Seen {
    pass_t pass;
    bool depth_write;
    float slope_bias;
    math::Size texture;  ///< Of stage 0; empty without one.
    bool clamped;

    bool operator==(const Seen&) const = default;
  };

  void render(const capture_t&) override {}
  void render_pass(const pass_context_t& context) override {
    // The state is copied during the pass because it is put back afterwards. The size stands for
    // the texture, so the test needs no pointer to it.
    const gfx::State& state = D3D_State();
    const gfx::Sampler& sampler = state.samplers[0];
    seen.push_back({context.pass, state.depth.write, state.depth.slope_bias,
                    state.textures[0] ? state.textures[0]->size() : math::Size{},
                    sampler.address_u == gfx::Address::Clamp && sampler.address_v == gfx::Address::Clamp});
  }

  std::vector<Seen> seen;
};

TEST_F(Renderer, TheShadowAndTranslucentKindsRunTheirOwnRendererPasses) {
  const auto probe = std::make_shared<PassProbe>();
  scene->renderer.add(probe);
  // `run_pass` is called directly here, without `scene->draw()`, so the view is set up by hand.
  // `before` is taken after that, so that it differs from the later state only by what the passes
  // leave behind.
  scene->renderer.setup_view();
  const gfx::State before = D3D_State();
  scene->renderer.run_pass(pass_kind_t::cut_out);
  scene->renderer.run_pass(pass_kind_t::translucent);
  // This folder has no "shadow2", so the shadow pass runs with no texture.
  EXPECT_THAT(probe->seen, testing::ElementsAre(PassProbe::Seen{pass_t::shadow, false, 0, {}, true},
                                                PassProbe::Seen{pass_t::translucent, false, -0.01f, {}, false}));
  EXPECT_EQ(D3D_State().textures[0], before.textures[0]);
  EXPECT_EQ(D3D_State().samplers[0], before.samplers[0]);
  EXPECT_EQ(D3D_State().depth, before.depth);

  WritePicture("bmp\\shadow2.png", platform::Image({8, 4}, 0x80000000));  // A scene made now finds it.
  const auto shaded = pre_shared::make<TestScene>(inputters);
  const auto second = std::make_shared<PassProbe>();
  shaded->renderer.add(second);
  shaded->renderer.run_pass(pass_kind_t::cut_out);
  EXPECT_THAT(second->seen, testing::ElementsAre(PassProbe::Seen{pass_t::shadow, false, 0, {8, 4}, true}));
}

/// A drawer that covers the screen in one colour.
struct Backdrop : drawer::node_t {
  void draw(const graphic::view_t&) override { picture->Draw({0, 0, ScreenWidth, ScreenHeight}); }

  // One pixel, stretched over the screen by `draw`. The initializer may use `red` although it is
  // declared below, as the class is complete there.
  Ref<D3DTexture> picture = TextureOf(platform::Image({1, 1}, red));
  static constexpr uint32_t red = 0xFFFF0000;
};

TEST_F(Renderer, LabelsAreDrawnOverTheDrawersAndTheSceneUnderThem) {
  constexpr uint32_t green = 0xFF00FF00, blue = 0xFF0000FF;
  WritePicture("bmp\\effect\\green.png", platform::Image({4, 4}, green));
  WritePicture("bmp\\effect\\blue.png", platform::Image({4, 4}, blue));
  const auto backdrop = std::make_shared<Backdrop>();
  scene->drawers.add(backdrop);
  // At distance 10 a unit covers 10 pixels, so the quads are centred on x = 100 - 30 = 70 and 100
  // + 30 = 130. The 30 x 30 regions below lie around these points.
  efEffect::Quad("green", Slot::Label, 10).at({-3, 0, 0}).size(2);
  efEffect::Quad("blue", Slot::Blended, 10).at({3, 0, 0}).size(2);
  scene->draw();
  const platform::Image screen = CaptureScreen();
  SaveShot(screen, "labels_over_drawers");
  EXPECT_TRUE(RegionIs(screen, math::Rect::at({55, 85}, {30, 30}), green)) << "A label is in front of everything.";
  EXPECT_TRUE(RegionIs(screen, math::Rect::at({115, 85}, {30, 30}), Backdrop::red))
      << "The scene's own effects are under the drawers.";
  scene->drawers.remove(backdrop.get());
  // Wipes the red of the first picture before the second is drawn.
  ClearScreen();
  scene->draw();
  EXPECT_TRUE(RegionIs(CaptureScreen(), math::Rect::at({115, 85}, {30, 30}), blue)) << "Without the drawer it is seen.";
}

// At a distance d, a unit covers 100 / d pixels.
TEST_F(Renderer, ProjectsMarkersWithTheirOrderAndScale) {
  scene->draw();
  anchor_t anchor{.lo = 1000, .hi = 2000};
  // The 15 moves the point towards the viewer along angle 0, from z = 10 to -5, which is distance
  // 5 and 20 pixels a unit. So x = 100 + 2 * 20, y = 100 - 20 and the scale is 20 * 0.5. The order
  // is 1000 + 1000 * 0.526, where 4 / 99 is the depth between the planes at 1 and 100.
  const marker_t lifted = project_to_screen(anchor, 15, {2, 1, 10}, 0, 0.5f);
  EXPECT_NEAR(lifted.position.x, 140, 0.01);
  EXPECT_NEAR(lifted.position.y, 80, 0.01);
  EXPECT_NEAR(lifted.scale, 10, 0.01);
  EXPECT_EQ(lifted.order, 1526);  // (4 / 99) ^ 0.2

  // Depends on the call above: distance 10 would give a scale of 10, but the 20 found there,
  // before its factor 0.5, is used again.
  EXPECT_NEAR(project_to_screen(anchor, 0, {2, 1, 0}, 0, 1).scale, 20, 0.01) << "no axis serves: the last scale";
  // At a quarter turn the 4 moves the point along -x instead: at distance 20 a unit covers 5
  // pixels, so x = 100 - 4 * 5.
  EXPECT_NEAR(project_to_screen(anchor, 4, {0, 1, 10}, math::half_pi, 1).position.x, 80, 0.01);
  // Distance 510 is beyond the far plane at 100, and the order is `lo`.
  EXPECT_EQ(project_to_screen(anchor, 0, {1, 0, 500}, 0, 1).order, 1000);

  // 50 pixels right of and below the centre, the ray goes half a unit sideways and down for each
  // unit of depth. It meets y = -2 at depth 4, where x = 2 and z = -10 + 4.
  EXPECT_NEAR(length(unproject_to_plane({150, 150}, horizontal_plane(-2)) - Vector3{2, -2, -6}), 0, 0.01);
  EXPECT_NEAR(project_from({10, 0, 0}, {-1, 0, 0}, {0, 0, 2}).x, 120, 0.01);

  scene->renderer.eye = {0, 10, -10};
  scene->draw();
  // The depth along the slanted view is (9 + 10) / sqrt(2) = 13.435, and 100 / 13.435 = 7.443.
  EXPECT_NEAR(project_to_screen(anchor, 0, {0, 1, 0}, 0, 1).scale, 7.443, 0.01) << "a point on the y axis";
}

}  // namespace
