#include <algorithm>
#include <cmath>
#include <vector>

#include "effect/battle/elements/breath.h"
#include "effect/battle/elements/ice.h"
#include "effect/battle/elements/wind.h"
#include "effect/battle/hits/knife.h"
#include "effect/battle/hits/shear.h"
#include "effect/battle/hits/skill_hit.h"
#include "effect/battle/hits/thrust.h"
#include "effect/battle/missiles/arrow.h"
#include "effect/battle/missiles/arrow_shots.h"
#include "effect/battle/status/aria.h"
#include "effect/battle/status/combo.h"
#include "effect/kit/kit.h"
#include "effect/list/effect_list.h"
#include "effect/list/effect_slots.h"
#include "effect/support/effect_test.h"

// The gallery sees to it that each of these effects shows, finds its files and ends on time.
namespace {

using namespace efEffect;
using SkillEffects = EffectTest;

constexpr Vector3 left{-5, 0, 0}, right{5, 0, 0};

template <class Effect>
std::vector<const Effect*> Live() {
  std::vector<const Effect*> found;
  for (int i = 0; i < EffectList().Size(); ++i) {
    if (const auto* effect = dynamic_cast<const Effect*>(EffectList().At(i))) found.push_back(effect);
  }
  return found;
}

bool AllIsFinite() {
  for (const Slot slot : {Slot::Blended, Slot::Overlay, Slot::Additive, Slot::Darkening}) {
    for (const CBillboard* particle : ParticlesIn(slot)) {
      if (!std::isfinite(length(particle->cur.pos) + length(particle->cur.size))) return false;
    }
  }
  return std::ranges::all_of(Live<CArrow>(), [](auto* arrow) { return std::isfinite(length(arrow->Tip())); }) &&
         std::ranges::all_of(Live<CEffectModel>(),
                             [](auto* model) { return std::isfinite(determinant(model->WorldMatrix())); });
}

TEST_F(SkillEffects, StayFiniteAndEndAtAnyFrameRate) {
  const struct {
    const char* name;
    void (*start)();
  } cases[] = {
      {"tornado", [] { SpawnEffect<CTornado>(2.0f, 5.0f, left); }},
      {"tornado without rings", [] { SpawnEffect<CTornado>(2.0f, 0.1f, left); }},
      {"sonic", [] { SpawnEffect<CWindSonic>(2.0f, left); }},
      {"breath", [] { SpawnFireBreathBlue(left, right, 2, 0.5); }},
      {"breath on the spot", [] { SpawnFireBreathBlue(left, left, 2, 0.5); }},
      {"glaciation", [] { SpawnEffect<CGlaciation>(1.0f, 1.0, left); }},
      {"pillars", [] { SpawnIcePillars(left, 3); }},
      {"shot", [] { SpawnArrowShot3(false, 0.5, left, right, 1); }},
      {"shot on the spot", [] { SpawnArrowShot3(false, 0.5, left, left, 1); }},
      {"instant shot", [] { SpawnArrowShot3(false, 0, left, right, 1); }},
      {"lob", [] { SpawnLobArrow(left, right, 4, 1, 0.5); }},
      {"combo", [] { SpawnComboRed(left, false, 2); }},
      {"aria", [] { SpawnAriaByElement({.size = 2, .element = 7}); }},
      {"thrust", [] { SpawnThrustHitRed(left, 2, 1); }},
      {"skill", [] { SpawnSkillHit10(left, 2, 0.1); }},
      {"shear", [] { SpawnShearHit(left, 2); }},
      {"knife", [] { SpawnKnifeSkillHitBurst(left, 2); }},
  };
  for (const auto& [name, start] : cases) {
    for (const double step : {1.0 / 60, 1.0 / 3}) {
      ClearAllEffects();
      start();
      for (double time = 0; time < 5; time += step) {
        UpdateAllEffects(step);
        ASSERT_TRUE(AllIsFinite()) << name << " at " << time;
      }
      EXPECT_EQ(LiveEffectCount(), 0) << name << " in steps of " << step;
    }
  }
}

TEST_F(SkillEffects, AnArrowWithoutFlightTimeLandsAtOnceAndOnlyOnce) {
  const CArrow& arrow = SpawnEffect<CArrow>(CArrow::Settings{.path = {left, {}, right}, .impactLevel = 1});
  UpdateAllEffects(0.01);
  EXPECT_NEAR(length(arrow.Tip() - Vector3{5.6f, 0, 0}), 0, 1e-4);
  const size_t burst = ParticlesIn(Slot::Additive).size();
  EXPECT_GT(burst, 0u);
  RunEffects(0.05);
  EXPECT_EQ(ParticlesIn(Slot::Additive).size(), burst);
}

TEST_F(SkillEffects, AGlaciationGrowsAllItsCrystalsInOneLongFrameAndGlaresUntilTheyShatter) {
  CGlaciation& ice = SpawnEffect<CGlaciation>(0.5f, 1.0, Vector3{});
  UpdateAllEffects(0);
  UpdateAllEffects(0.5);
  const auto crystals = Live<CEffectModel>();
  ASSERT_EQ(crystals.size(), 25u);
  EXPECT_NEAR(crystals.front()->scaleTrack.p1.y, 12, 1e-4);
  EXPECT_NEAR(crystals.back()->scaleTrack.p1.y, 6, 1e-4);

  std::vector<math::RectF> glares;
  ice.CollectGlare(glares);
  RunEffects(0.6);
  ice.CollectGlare(glares);
  ASSERT_EQ(glares.size(), 1u);
  EXPECT_FLOAT_EQ(glares[0].right, 6);
  EXPECT_TRUE(Live<CEffectModel>().empty());
}

TEST_F(SkillEffects, ALongFrameMakesNoMoreThanTheFullCount) {
  SpawnEffect<CCombo>(1.0f, left, argb::white, argb::white, false, Slot::Blended);
  SpawnEffect<CKnifeSkill>(5.0f, left, argb::white, 0.0f, 1.0f);
  UpdateAllEffects(0);
  UpdateAllEffects(1);
  EXPECT_EQ(Live<CEffectModel>().size(), 4u + 3u);
  EXPECT_EQ(ParticlesIn(Slot::Additive).size(), 3u);
  EXPECT_TRUE(Live<CEmitter>().empty());
}

TEST_F(SkillEffects, AnAriaFollowsItsHolder) {
  CAria& aria = SpawnAriaByElement({.size = 2, .element = 2});
  aria.SetPos(right);
  aria.SetShown(0);
  RunEffects(0.5);
  ASSERT_FALSE(ParticlesIn(Slot::Additive).empty());
  for (const CBillboard* particle : ParticlesIn(Slot::Additive)) {
    EXPECT_EQ(particle->init.pos, right);
    EXPECT_EQ(argb::alpha(particle->init.color), 0);
  }
}

}  // namespace
