/*
 * Checks how status effects, strikes and missiles behave at awkward steps: a start with negative
 * time, a step longer than the whole effect, or a flight of no duration. Live finds the effects
 * still in the list, and ParticlesIn and CountIn find what they left in a slot; an effect may be
 * gone while its particles are still there. Many tests update by zero first, so that the effect
 * has started before the step that matters.
 */
#include <cmath>
#include <vector>

#include "effect/battle/elements/thunder_strike.h"
#include "effect/battle/hits/items.h"
#include "effect/battle/hits/kill_hit.h"
#include "effect/battle/missiles/beam_strike.h"
#include "effect/battle/missiles/fireball.h"
#include "effect/battle/status/downer.h"
#include "effect/battle/status/green_upper.h"
#include "effect/battle/status/poison.h"
#include "effect/battle/status/revival.h"
#include "effect/kit/kit.h"
#include "effect/lightning/beam.h"
#include "effect/lightning/thunder.h"
#include "effect/list/effect_list.h"
#include "effect/list/effect_slots.h"
#include "effect/particle/primitive.h"
#include "effect/particle/sprite_sheet.h"
#include "effect/support/effect_test.h"

namespace {

using namespace efEffect;
using ConditionEffects = EffectTest;

// Finds effects of this type or one derived from it, in list order. An update can end them, so ask
// again after it and do not keep the pointers.
template <class Effect>
std::vector<Effect*> Live() {
  std::vector<Effect*> found;
  for (int i = 0; i < EffectList().Size(); ++i) {
    if (auto* effect = dynamic_cast<Effect*>(EffectList().At(i))) found.push_back(effect);
  }
  return found;
}

template <class Kind>
int CountIn(Slot slot) {
  int count = 0;
  for (const CBillboard* particle : ParticlesIn(slot)) count += dynamic_cast<const Kind*>(particle) != nullptr;
  return count;
}

TEST_F(ConditionEffects, APoisonCloudEmitsWhatTheTimeAfterTheStepCallsFor) {
  // Starting at -0.1, the first update brings it to exactly zero, where nothing is due yet.
  SpawnEffect<CBatPoison>(1.0f, 0.6f, Vector3{}, 0xA032C832, 0x7832C832, Slot::Additive).time = -0.1;
  UpdateAllEffects(0.1);
  EXPECT_TRUE(ParticlesIn(Slot::Blended).empty() && ParticlesIn(Slot::Additive).empty());
  UpdateAllEffects(0.7);  // 0.7 s into its course: past the smoke, so every emission is a bubble
  EXPECT_EQ(CountIn<CBBSprite>(Slot::Additive), 17);
  EXPECT_EQ(ParticlesIn(Slot::Blended).size(), 0u);
  // Now 1.2 s into its course, which is past its end.
  UpdateAllEffects(0.5);
  EXPECT_TRUE(Live<CBatPoison>().empty());
}

TEST_F(ConditionEffects, ADownerRainsWhereItsHolderPutsIt) {
  CDowner& downer = SpawnEffect<CDowner>(1.0f, 1.0f, Vector3{}, argb::white);
  UpdateAllEffects(0);
  UpdateAllEffects(0.1);
  const size_t first = ParticlesIn(Slot::Blended).size();
  // The full second makes 60 streaks, as the next test shows, so 0.1 s calls for six. Whether a
  // seventh on the boundary counts is left open.
  EXPECT_TRUE(first == 6 || first == 7) << first;
  downer.SetPos({100, 0, 0});
  UpdateAllEffects(0.05);
  const std::vector<const CBillboard*> streaks = ParticlesIn(Slot::Blended);
  ASSERT_GT(streaks.size(), first);
  // Streaks made before the move stay near x = 0 and come first; later ones start near x = 100.
  // The limit of 50 tells them apart.
  for (size_t i = 0; i < streaks.size(); ++i) EXPECT_EQ(streaks[i]->init.pos.x > 50, i >= first) << i;
}

TEST_F(ConditionEffects, ALongStepMakesNoMoreThanTheLastStreakFlashOrDiscPair) {
  SpawnEffect<CDowner>(1.0f, 1.0f, Vector3{}, argb::white);
  SpawnEffect<CKillHit>(5.0f, Vector3{}, 0.0f, 1.0f);
  UpdateAllEffects(0);
  // One step far past the end of both effects. What they make is capped at their full counts of 60
  // streaks and three pairs, and does not grow with the step.
  UpdateAllEffects(2);
  EXPECT_EQ(ParticlesIn(Slot::Blended).size(), 60u);
  EXPECT_EQ(ParticlesIn(Slot::Additive).size(), 3u * 2);
  EXPECT_TRUE(Live<CEmitter>().empty());

  ClearAllEffects();
  SpawnEffect<CRevival>(1.0f, Vector3{});
  UpdateAllEffects(0);
  UpdateAllEffects(1.1);
  UpdateAllEffects(1.5);  // past the flash, with fifteen pairs of discs due
  EXPECT_TRUE(Live<CRevival>().empty());
  // Fifteen pairs are due by time, but ten is the limit.
  EXPECT_EQ(CountIn<CPrimitive>(Slot::Additive), 2 * 10);  // the light columns have gone
}

TEST_F(ConditionEffects, AThunderStrikeHitsEveryPointOfItsSquareOrDiamond) {
  // Count - 1 steps of 5 units each way, rings of 6.5 and balls of 2.5 times the size squared.
  const struct {
    int count;
    bool diamond;
    uint8_t variant;
    size_t points, bolts;
    uint32_t ring;
  } cases[] = {{1, false, 1, 1, 2, 0x806464C8}, {3, false, 0, 25, 50, 0x80C86432}, {3, true, 1, 13, 39, 0x806464C8}};
  for (const auto& c : cases) {
    ClearAllEffects();
    SpawnThunderStrike({}, c.count, 2, c.variant, c.diamond);
    const std::vector<const CBillboard*> rings = ParticlesIn(Slot::Additive);
    ASSERT_EQ(rings.size(), c.points) << c.count << c.diamond;
    EXPECT_EQ(Live<CLightningVolt>().size(), c.bolts);
    for (const CBillboard* ring : rings) {
      const Vector3 at = ring->init.pos;
      EXPECT_TRUE(std::fmod(at.x, 5.0f) == 0 && std::fmod(at.z, 5.0f) == 0) << at.x << ", " << at.z;
      // The corner of the square at (10, 10) sums to 20; the diamond keeps the sum within 10.
      EXPECT_LE(std::abs(at.x) + std::abs(at.z), c.diamond ? 10 : 20);
      // 6.5 times the size of 2 squared.
      EXPECT_EQ(ring->sizeTrack.p1.x, 26);
      EXPECT_EQ(ring->init.color, c.ring);
    }
  }
}

TEST_F(ConditionEffects, AnInstantBeamStrikeArrivesInItsFirstUpdateAndItsBeamFadesAway) {
  SpawnEffect<CByako>(Vector3{}, Vector3{10, 0, 0}, 0.0, 1.0f);
  UpdateAllEffects(0);
  // With no time to fly, the strike is over in an update of zero length. It leaves one beam whose
  // single head has 0.3 s to live, so 0.4 s later that is gone too.
  EXPECT_TRUE(Live<CByako>().empty());
  const std::vector<CEffectBeam*> beams = Live<CEffectBeam>();
  ASSERT_EQ(beams.size(), 1u);
  ASSERT_EQ(beams[0]->heads.size(), 1u);
  EXPECT_NEAR(beams[0]->heads[0]->lifetime, 0.3, 1e-9);
  RunEffects(0.4);
  EXPECT_TRUE(Live<CEffectBeam>().empty());
}

TEST_F(ConditionEffects, AFryingPanThatLandsInALongStepBurstsTwiceAndEnds) {
  SpawnEffect<CMorningShot>(1.0f, Vector3{});
  UpdateAllEffects(0);
  UpdateAllEffects(0.45);
  const size_t falling = ParticlesIn(Slot::Additive).size();
  EXPECT_EQ(falling, 0u);
  // Crosses the landing in one step, so both bursts and the end have to happen in the same update.
  // Until then it makes no additive particles.
  UpdateAllEffects(0.25);
  EXPECT_TRUE(Live<CMorningShot>().empty());
  EXPECT_GT(ParticlesIn(Slot::Additive).size(), 0u);
}

TEST_F(ConditionEffects, AFireballTrailsPuffsAlongItsWayAtItsOwnRate) {
  SpawnEffect<CFireball>(Vector3{}, Vector3{10, 0, 0}, argb::white, 1.0, 1.0f);
  UpdateAllEffects(0);
  UpdateAllEffects(0.1);
  std::vector<float> puffs;  // the ball and its after-images live longer, or shorter
  for (const CBillboard* particle : ParticlesIn(Slot::Additive)) {
    // Comparing doubles for equality works here because the lifetime is set, not computed; it is
    // what marks a puff.
    if (particle->lifetime == 0.4) puffs.push_back(particle->init.pos.x);
  }
  ASSERT_EQ(puffs.size(), 4u);
  // Ten units in one second put the ball at x = 1 after 0.1 s. Puffs lie every 0.25 units behind
  // it, one for each 0.025 s.
  for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(puffs[i], 0.25f * i, 1e-4) << i;
}

TEST_F(ConditionEffects, AFlurryUsesTheSecondRowOfItsSheetAndStartsWithinItsWindow) {
  SpawnFlurry(Vector3{}, 1, 2, 0.5);
  const std::vector<const CBillboard*> pieces = ParticlesIn(Slot::Blended);
  ASSERT_EQ(pieces.size(), 30u);
  for (const CBillboard* piece : pieces) {
    // A top edge of 0.25 and a bottom edge of 0.5 are the second of four rows; the left edge falls
    // on one of the quarter columns.
    EXPECT_EQ(piece->init.uv.y, 0.25f);
    EXPECT_EQ(piece->init.uv.w, 0.5f);
    EXPECT_EQ(std::fmod(piece->init.uv.x, 0.25f), 0);
    // Negative time is a delay: the 0.5 s asked for, plus up to 0.6 s of spread.
    EXPECT_TRUE(piece->time <= -0.5 && piece->time >= -1.1) << piece->time;
  }
}

}  // namespace
