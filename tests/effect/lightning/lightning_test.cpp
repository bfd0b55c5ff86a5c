#include <cmath>

#include "effect/kit/kit.h"
#include "effect/lightning/beam.h"
#include "effect/lightning/thunder.h"
#include "effect/lightning/thunder_ball.h"
#include "effect/list/effect_list.h"
#include "effect/list/effect_slots.h"
#include "effect/support/effect_test.h"

namespace {

using namespace efEffect;
using Lightning = EffectTest;

constexpr uint32_t red = 0xFFFF0000;

TEST_F(Lightning, ABoltShowsItsRangeOfPointsAndTapersWhenCapped) {
  auto& bolt = SpawnEffect<CEffectThunder>(Vector3{-8, 0, 0}, Vector3{}, Vector3{8, 0, 0}, 2.0f, 0.0f, 0.0f);
  bolt.color = bolt.capColor = red;
  bolt.segments = 4;
  bolt.firstPoint = 1;
  bolt.lastPoint = 99;
  bolt.Refresh();
  RunEffects(0.01);
  const platform::Image plain = DrawPass(Slot::Additive);
  EXPECT_TRUE(RegionIs(plain, {31, 41, 89, 59}, red));
  EXPECT_TRUE(RegionIs(plain, {0, 0, 29, 100}, argb::black));

  bolt.capped = true;
  const platform::Image capped = DrawPass(Slot::Additive);
  EXPECT_TRUE(PixelIs(capped, {85, 50}, red));
  EXPECT_TRUE(PixelIs(capped, {85, 43}, argb::black));
}

TEST_F(Lightning, AVoltFadesFreezesAndEnds) {
  const CLightningVolt& volt = SpawnLightningVolt({}, 40, 0.1f, 1);
  EXPECT_EQ(volt.segments, 32);
  RunEffects(0.625, 0.125);
  EXPECT_EQ(argb::alpha(volt.color), 127);
  RunEffects(0.375, 0.125);
  const UvRect frozen = volt.uv;
  RunEffects(0.125, 0.125);
  EXPECT_EQ(volt.uv, frozen);
  RunEffects(0.125, 0.125);
  EXPECT_EQ(LiveEffectCount(), 0);
}

TEST_F(Lightning, AVoltWithoutAWidthIsNeverSeen) {
  for (const float width : {0.0f, NAN}) SpawnLightningVolt({}, 8, width, 1);
  RunEffects(0.1);
  DrawPass(Slot::Additive);
  EXPECT_EQ(D3D_Device()->statistics().draws, 0u);
}

TEST_F(Lightning, ABallThrowsTheSameWhateverTheStep) {
  for (const double step : {0.01, 1.0 / 3}) {
    SpawnEffect<CThunderBall>(Vector3{}, true, 0.5, 10.0f, 1.0f);
    while (EffectList().LiveCount(logic_effect_type) > 0) UpdateAllEffects(step);
    EXPECT_EQ(ParticlesIn(Slot::Additive).size(), 34u);
    EXPECT_EQ(LiveEffectCount(), 17 + 1) << "the bolts, and the sparks' batcher";
    ClearAllEffects();
  }
}

TEST_F(Lightning, ABeamIsCutBehindTheEyeAndKeepsItsNewestPoints) {
  auto& beam = SpawnEffect<CEffectBeam>(red, false, 1.0, 1.0f, 0.0f);
  for (const float x : {-9.0f, -6.0f, -3.0f}) beam.PushPoint({x, 0, 0});
  beam.PushPoint({0, 0, -20});
  for (const float x : {3.0f, 6.0f, 9.0f}) beam.PushPoint({x, 0, 0});
  RunEffects(0.01);
  const platform::Image cut = DrawPass(Slot::Additive);
  EXPECT_TRUE(RegionIs(cut, {6, 46, 19, 54}, red));
  EXPECT_TRUE(RegionIs(cut, {37, 0, 63, 100}, argb::black));
  EXPECT_TRUE(RegionIs(cut, {81, 46, 94, 54}, red));

  for (int i = 0; i < 129; ++i) beam.PushPoint({i * 0.05f, 4, 0});
  EXPECT_TRUE(RegionIs(DrawPass(Slot::Additive), {0, 40, 100, 100}, argb::black));
}

TEST_F(Lightning, ABeamNarrowsOrFadesWithAgeAndOutlivesItsLastHeadByAnUpdate) {
  auto& beam = SpawnEffect<CEffectBeam>(red, false, 1.0, 4.0f, 0.0f);
  beam.heads.push_back(LooseQuad("", Slot::Additive, 3));
  RunEffects(1.25, 0.25);
  beam.PushPoint({-8, 0, 0});
  beam.PushPoint({8, 0, 0});
  RunEffects(0.75, 0.25);
  const platform::Image narrowed = DrawPass(Slot::Additive);
  EXPECT_TRUE(PixelIs(narrowed, {50, 46}, red));
  EXPECT_TRUE(PixelIs(narrowed, {50, 43}, argb::black));
  beam.alphaFade = true;
  EXPECT_TRUE(PixelIs(DrawPass(Slot::Additive), {50, 33}, 0xFF7F0000));

  RunEffects(1.25, 0.25);
  EXPECT_EQ(LiveEffectCount(), 1);
  RunEffects(0.25, 0.25);
  EXPECT_EQ(LiveEffectCount(), 0);
}

}  // namespace
