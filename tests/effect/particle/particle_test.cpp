#include "device/support/allocations.h"
#include "effect/kit/kit.h"
#include "effect/list/effect_list.h"
#include "effect/list/effect_pass.h"
#include "effect/particle/billboard_camera.h"
#include "effect/support/effect_test.h"

namespace {

using namespace efEffect;
using Particles = EffectTest;

constexpr uint32_t red = 0xFFFF0000, green = 0xFF00FF00;

Particle Plain(double lifetime = 1) { return Quad("", Slot::Blended, lifetime); }

TEST_F(Particles, LiveByTheirOwnClocksAndTakeTheBatcherWithThem) {
  Plain(0);
  Plain(1).delay(0.375);
  Plain(1).time_scale(2);
  Plain(1).masks(second_effect_mask);
  globalUpdateMask = normal_effect_mask;
  RunEffects(0.75, 0.25);

  const auto left = ParticlesIn(Slot::Blended);
  ASSERT_EQ(left.size(), 2u);
  EXPECT_EQ(left[0]->time, 0.125) << "it keeps what its delay left of the step";
  EXPECT_EQ(left[1]->time, 0) << "it is masked out";

  globalUpdateMask = every_effect_mask;
  RunEffects(1, 0.25);
  EXPECT_EQ(LiveEffectCount(), 0);
}

TEST_F(Particles, ASteadySwarmIsDrawnWithoutAllocating) {
  WritePicture("bmp\\effect\\dot.png", platform::Image({4, 4}, green));
  for (int i = 0; i < 1'000; ++i) {
    Quad("dot", Slot::Blended, 1e9).at({i % 20 - 10.0f, i / 50 - 10.0f, 0}).size(0.5f).move_by({0, 1, 0}).fade();
  }
  const auto frame = [] {
    UpdateAllEffects(1.0 / 60);
    DrawEffectPass(EffectType(Slot::Blended));
  };
  // A software driver compiles its shaders over the first frames, and allocates as it does.
  frame();
  frame();
  EXPECT_EQ(AllocationsOf([] { UpdateAllEffects(1.0 / 60); }), 0);
  EXPECT_EQ(AllocationsOf([] { DrawEffectPass(EffectType(Slot::Blended)); }), 0);
  EXPECT_EQ(ParticlesIn(Slot::Blended).size(), 1'000u);
}

TEST_F(Particles, OneWithoutABatcherIsSetUpInVain) {
  Quad("", Slot{16}, 1).at(Up()).size(2).fade();
  EXPECT_EQ(LiveEffectCount(), 0);
}

TEST_F(Particles, TheAlphaTrackWinsOverTheColourTrack) {
  const Particle particle = Plain().color(0xFFFF0000).color_to(0xFF0000FF).alpha_to(0);
  RunEffects(1, 0.5);
  EXPECT_EQ(particle->cur.color, 0x7F7F007Fu);
}

TEST_F(Particles, AfterImagesStayBehindAndStartTheirTracksAgain) {
  Trail("", Slot::Blended, 1, 0.25, 2).move_to({8, 0, 0}).grow(16);
  RunEffects(1, 0.125);

  const auto all = ParticlesIn(Slot::Blended);
  ASSERT_EQ(all.size(), 4u);
  for (int i = 1; i < 4; ++i) EXPECT_EQ(all[i]->cur.pos.x, 2 * i);
  EXPECT_EQ(all[3]->cur.size.x, 2) << "a quarter of a second into its two";
}

TEST_F(Particles, ASheetPlaysWithinItsPartOfTheTexture) {
  const struct {
    SheetMode mode;
    double time;
    float left, top;
  } cases[] = {{SheetMode::Loop, 0.1, 0.75f, 0},
               {SheetMode::Loop, 0.45, 0.75f, 0.25f},
               {SheetMode::Loop, 1.45, 0.5f, 0.25f},
               {SheetMode::HoldLastFrame, 1.45, 0.5f, 0.5f},
               {SheetMode::FirstFrame, 1.45, 0.75f, 0}};
  for (const auto& c : cases) {
    const SSpriteSheet sheet{.mode = c.mode, .cellW = 0.5f, .columns = 2, .count = 4, .first = 1};
    const Particle sprite = Sheet("", Slot::Blended, 2, sheet).uv({0.5f, 0, 1, 1}).delay(-c.time);
    RunEffects(0.02, 0.01);
    EXPECT_EQ(sprite->cur.uv, (UvRect{c.left, c.top, c.left + 0.25f, c.top + 0.25f})) << c.time;
  }
}

TEST_F(Particles, EachKindCoversItsPlaceOnTheScreen) {
  const struct {
    const char* what;
    void (*make)();
    math::Rect bounds;
  } cases[] = {
      {"a quad",
       [] {
         Plain().at({2, 2, 0}).size(2, 4);
       },
       {50, 20, 70, 60}},
      {"twice as far",
       [] {
         Plain().at({0, 0, 10}).size(4);
       },
       {40, 40, 60, 60}},
      {"behind the eye",
       [] {
         Plain().at({0, 0, -12}).size(4);
       },
       {}},
      {"standing", [] { Plain().size(2, 4).anchor(0, 1); }, {40, 10, 60, 50}},
      {"turned clockwise", [] { Plain().size(2, 4).anchor(0, 1).rotation(half_pi); }, {50, 40, 90, 60}},
      {"flat, seen edge on", [] { Flat("", Slot::Blended, 1).size(4); }, {}},
      {"a disc",
       [] {
         Disc("", Slot::Blended, 1, {0, 0, -1}).size(2, 4).anchor(0, 1);
       },
       {40, 10, 60, 50}},
      {"its back",
       [] {
         Disc("", Slot::Blended, 1, {0, 0, 1}).size(2, 4).anchor(0, 1);
       },
       {40, 50, 60, 90}},
      {"a streak",
       [] {
         Streak("", Slot::Blended, 1, {-1, 0, 0}).size(2, 4).anchor(0, 1);
       },
       {10, 40, 50, 60}},
      {"one pointing down", [] { Streak("", Slot::Blended, 1, Up(-1)).size(2, 4).anchor(0, 1); }, {40, 50, 60, 90}},
  };
  for (const auto& c : cases) {
    c.make();
    RunEffects(0.01);
    const math::Rect drawn = DrawnBounds(DrawPass(Slot::Blended));
    for (const auto edge : {&math::Rect::left, &math::Rect::top, &math::Rect::right, &math::Rect::bottom}) {
      EXPECT_NEAR(drawn.*edge, c.bounds.*edge, 1) << c.what;
    }
    ClearAllEffects();
  }
}

TEST_F(Particles, KeepTheCullingOfTheirPass) {
  Disc("", Slot::Blended, 1, {0, 0, 1}).size(2, 4).anchor(0, 1);
  RunEffects(0.01);
  EXPECT_EQ(DrawnBounds(DrawPass(Slot::Blended, gfx::Cull::CounterClockwise)), math::Rect()) << "its back";
  EXPECT_NE(DrawnBounds(DrawPass(Slot::Blended, gfx::Cull::Clockwise)), math::Rect());
}

TEST_F(Particles, FollowAViewportThatIsOffTheCorner) {
  D3D_State().viewport = gfx::Viewport::over({40, 20, 100, 80});
  Plain().size(2);
  RunEffects(0.01);
  EXPECT_TRUE(RegionIs(DrawPass(Slot::Blended), {65, 45, 75, 55}, argb::white));
}

TEST_F(Particles, NeighboursThatLookAlikeShareADrawCall) {
  WritePicture("bmp\\effect\\a.png", platform::Image({2, 2}, red));
  const auto draws_of = [](int count, void (*make)(int index), Slot slot = Slot::Blended) {
    ClearAllEffects();
    for (int i = 0; i < count; ++i) make(i);
    RunEffects(0.01);
    const uint64_t before = D3D_Device()->statistics().draws;
    DrawPass(slot);
    return D3D_Device()->statistics().draws - before;
  };
  EXPECT_EQ(draws_of(300, [](int) { Plain(); }), 2u);
  EXPECT_EQ(draws_of(3, [](int i) { Plain().at({0, 0, i == 1 ? -20.0f : 0}); }), 1u);
  EXPECT_EQ(draws_of(4, [](int i) { Quad(i % 2 ? "a" : "", Slot::Blended, 1); }), 4u);
  EXPECT_EQ(draws_of(
                4, [](int i) { Quad(i % 2 ? "a" : "", Slot::Additive, 1); }, Slot::Additive),
            4u)
      << "in order";
  EXPECT_EQ(draws_of(4, [](int i) { Plain().depth_test(i < 2); }), 2u);
  EXPECT_EQ(draws_of(4, [](int i) { i < 2 ? Plain() : Flat("", Slot::Blended, 1); }), 2u);
}

TEST_F(Particles, OneMadeAfterTheUpdateIsDrawnAsItStarts) {
  Plain().at({-4, 0, 0}).size(1).color(red);
  RunEffects(0.01);
  Plain().size(1).color(green);
  Plain().at({4, 0, 0}).size(1).fade(0.5f);
  Plain(0).size(9);
  Plain().size(9).delay(1);

  const platform::Image picture = DrawPass(Slot::Blended);
  EXPECT_TRUE(PixelIs(picture, {30, 50}, red));
  EXPECT_TRUE(PixelIs(picture, {50, 50}, green));
  EXPECT_TRUE(PixelIs(picture, {70, 50}, argb::black));
}

TEST_F(Particles, TheDarkeningSlotPremultiplies) {
  Quad("", Slot::Darkening, 1).size(2).color(0x80FF0000);
  RunEffects(0.01);
  EXPECT_TRUE(PixelIs(DrawPass(Slot::Darkening), {50, 50}, 0xFF400000)) << "halved once more by the blend";
}

TEST_F(Particles, FogLikeTheScene) {
  D3D_State().fog = {
      .enabled = true, .vertex_mode = gfx::FogMode::Linear, .range = true, .color = 0xFF0000FF, .start = 10, .end = 20};
  Plain().at({0, 0, 5}).size(2).color(red);
  RunEffects(0.01);
  EXPECT_TRUE(PixelIs(DrawPass(Slot::Blended), {50, 50}, 0xFF7F0080));
  EXPECT_EQ(BillboardCamera.fog.modeState, FogModeState::Vertex) << "fog by range takes the vertex mode";
  EXPECT_TRUE(BillboardCamera.stale) << "until the next pass refreshes it";

  EXPECT_EQ(FogFactor({true, FogModeState::Table, gfx::FogMode::Exp, 0.1f}, 20, 0x123456), 0x22123456u);
  EXPECT_EQ(FogFactor({true, FogModeState::Table, gfx::FogMode::Exp2, 0.1f}, 20, 0), 0x04000000u);
  EXPECT_EQ(FogFactor({true, FogModeState::Table, gfx::FogMode::Linear, 10, 20}, 30, argb::white), 0x00FFFFFFu);
}

}  // namespace
