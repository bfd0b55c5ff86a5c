#include "effect/kit/kit.h"
#include "effect/model/shatter.h"
#include "effect/particle/primitive.h"
#include "effect/support/effect_test.h"
#include "platform/support/near.h"

namespace {

using namespace efEffect;
using EffectModels = EffectTest;

constexpr uint32_t red = 0xFFFF0000, green = 0xFF00FF00;

TEST(GridModel, BendsIntoRingsAndCrystals) {
  C3DModel model(red);
  const auto& [vertices, indices] = model.Geometry();
  ASSERT_TRUE(model.BuildRing(0.5f, 32, 1));
  EXPECT_EQ(vertices.size(), 66u);
  EXPECT_EQ(indices.size(), 192u);
  EXPECT_TRUE(Near(vertices[32].position, Vector3{0, 1, -0.5f}));
  EXPECT_TRUE(Near(vertices[33 + 8].position, Vector3{1, 0, 0}));

  ASSERT_TRUE(model.BuildSphereBand(0, 4, 2, pi));
  EXPECT_TRUE(Near(vertices[5 + 1].position, Vector3{-1, 0, 0}));
  EXPECT_TRUE(Near(vertices.back().position, Up(-1)));
  model.SetAlphaGradient(255, -240, EaseLinear);
  EXPECT_EQ(vertices[5].color, 0x07FF0000u);
  EXPECT_EQ(vertices.back().color, 0x00FF0000u);

  EXPECT_FALSE(model.BuildRing(1, 0, 1));
  EXPECT_FALSE(model.BuildSphereBand(0, 300, 300, pi));
}

TEST_F(EffectModels, AFadeScalesTheAlphasOfBothEnds) {
  const Model ring = RingModel("", Slot::Additive, 1, {1, 4, 1}).colors(red, 0x8000FF00).alpha_to(0);
  RunEffects(1, 0.5);
  EXPECT_EQ(ring->model.Geometry().vertices.front().color, 0x7FFF0000u);
  EXPECT_EQ(ring->model.Geometry().vertices.back().color, 0x40FF0000u);
}

TEST_F(EffectModels, FaceTheCameraShowTheirPartOfTheTextureAndAreClipped) {
  platform::Image halves({2, 2}, red);
  halves.fill({0, 1, 2, 2}, green);
  WritePicture("bmp\\effect\\halves.png", halves);
  const Model ring =
      RingModel("halves", Slot::Blended, 1, {0.5f, 32, 1}).scale({8, 0, 8}).uv({0, 0.74f, 1, 0.76f}).face_camera();
  ring->clipOn = true;
  ring->clipPlane = {1, 0, 0, 0};
  RunEffects(0.01);

  const gfx::State before = D3D_State();
  const platform::Image picture = DrawPass(Slot::Blended);
  EXPECT_TRUE(PixelIs(picture, {80, 50}, green, 12));
  EXPECT_TRUE(PixelIs(picture, {60, 50}, argb::black));
  EXPECT_TRUE(PixelIs(picture, {20, 50}, argb::black));
  EXPECT_EQ(D3D_State().clip, before.clip);
  EXPECT_EQ(D3D_State().stages, before.stages);
}

TEST_F(EffectModels, ShatterIntoTheirTrianglesWhenTheyEnd) {
  const auto shatter = [](CEffectModel& model) {
    ShatterMesh(model.model, "", Slot::Blended, model.WorldMatrix(), math::Matrix::translation({3, 0, 0}), 2, 10);
    return false;
  };
  DomeModel("", Slot::Additive, 0.5, {0, 4, 2, pi}).at({2, 0, 0}).scale({3, 3, 3}).color(red).on_end(shatter);
  RunEffects(1, 0.25);

  const auto shards = ParticlesIn(Slot::Blended);
  ASSERT_EQ(shards.size(), 16u);
  const auto& first = dynamic_cast<const CTriangle&>(*shards[0]);
  EXPECT_TRUE(Near(first.cur.pos + first.points[0], Vector3{2, 3, 0}));
  EXPECT_EQ(first.uvs[1].x, 3.25f);
  EXPECT_TRUE(PixelIs(DrawPass(Slot::Blended), {63, 47}, red));

  RunEffects(1, 0.25);
  for (const CBillboard* shard : shards) EXPECT_NEAR(length(shard->cur.pos - shard->init.pos), 10, 3);
  RunEffects(2, 0.25);
  EXPECT_EQ(LiveEffectCount(), 0);
}

}  // namespace
