/*
 * Runs the skill effects through a long table at two frame rates, then checks single effects for
 * counts, colours, delays and the way they end. The table test clears the list, starts a case,
 * updates and draws for five seconds, and expects an empty list. Effects that last until someone
 * ends them are held in `kept`, so that a case's `stop` can reach what its `start` made. The
 * single tests often take one long step, because catching up on overdue work is where counts go
 * wrong.
 */
#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "device/graphics/state/drawing_states.h"
#include "effect/battle/elements/breath.h"
#include "effect/battle/elements/earth.h"
#include "effect/battle/elements/fire.h"
#include "effect/battle/elements/fire_storm.h"
#include "effect/battle/elements/ice.h"
#include "effect/battle/elements/storm.h"
#include "effect/battle/elements/wind.h"
#include "effect/battle/fixtures/pulse.h"
#include "effect/battle/fixtures/spots.h"
#include "effect/battle/hits/blood.h"
#include "effect/battle/hits/explosion.h"
#include "effect/battle/hits/god_power.h"
#include "effect/battle/hits/hit_styles.h"
#include "effect/battle/hits/knife.h"
#include "effect/battle/hits/shear.h"
#include "effect/battle/hits/skill_hit.h"
#include "effect/battle/hits/thrust.h"
#include "effect/battle/missiles/arrow.h"
#include "effect/battle/missiles/arrow_shots.h"
#include "effect/battle/missiles/drain.h"
#include "effect/battle/missiles/projectile.h"
#include "effect/battle/status/aria.h"
#include "effect/battle/status/ascension.h"
#include "effect/battle/status/casting.h"
#include "effect/battle/status/combo.h"
#include "effect/battle/status/healing.h"
#include "effect/battle/status/petals.h"
#include "effect/battle/status/rising_lights.h"
#include "effect/battle/status/upper.h"
// Poison, curses, downers, cures, strikes, impacts and beams
#include "effect/battle/elements/blasts.h"
#include "effect/battle/elements/crystals.h"
#include "effect/battle/elements/fields.h"
#include "effect/battle/elements/thunder_strike.h"
#include "effect/battle/hits/impact.h"
#include "effect/battle/hits/items.h"
#include "effect/battle/hits/kill_hit.h"
#include "effect/battle/missiles/beam_strike.h"
#include "effect/battle/missiles/fireball.h"
#include "effect/battle/status/curse.h"
#include "effect/battle/status/downer.h"
#include "effect/battle/status/green_upper.h"
#include "effect/battle/status/poison.h"
#include "effect/battle/status/revival.h"
#include "effect/kit/kit.h"
#include "effect/lightning/thunder.h"
#include "effect/lightning/thunder_ball.h"
#include "effect/list/effect_handle.h"
#include "effect/list/effect_list.h"
#include "effect/list/effect_pass.h"
#include "effect/list/effect_slots.h"
#include "effect/resources/meshes.h"
#include "effect/support/effect_test.h"

// The gallery sees to it that each of these effects shows, finds its files and ends on time.
namespace {

using namespace efEffect;
using SkillEffects = EffectTest;

// Start and target of most cases, ten units apart on the x axis. Passing `left` twice gives a path
// of no length, which has no direction to normalise.
constexpr Vector3 left{-5, 0, 0}, right{5, 0, 0};

// Read-only view of the effects of one type, derived ones included. The pointers hold until an
// update or a clear ends the effect.
template <class Effect>
std::vector<const Effect*> Live() {
  std::vector<const Effect*> found;
  for (int i = 0; i < EffectList().Size(); ++i) {
    if (const auto* effect = dynamic_cast<const Effect*>(EffectList().At(i))) found.push_back(effect);
  }
  return found;
}

// Looks for infinities and NaN in what is about to be seen: particles of four slots, tips of
// missiles and matrices of models.
bool AllIsFinite() {
  for (const Slot slot : {Slot::Blended, Slot::Overlay, Slot::Additive, Slot::Darkening}) {
    for (const CBillboard* particle : ParticlesIn(slot)) {
      // Lengths are never negative, so two infinities cannot cancel out, and a NaN in either term
      // survives the sum.
      if (!std::isfinite(length(particle->cur.pos) + length(particle->cur.size))) return false;
    }
  }
  // The determinant folds a model's matrix into one number, which a NaN among its factors turns
  // into NaN.
  return std::ranges::all_of(Live<CArrow>(), [](auto* arrow) { return std::isfinite(length(arrow->Tip())); }) &&
         std::ranges::all_of(Live<CProjectile>(), [](auto* shot) { return std::isfinite(length(shot->Tip())); }) &&
         std::ranges::all_of(Live<CEffectModel>(),
                             [](auto* model) { return std::isfinite(determinant(model->WorldMatrix())); });
}

// Draws the passes from CutOut to Label in the order of their types. The scene state has to live
// as long as the loop.
void DrawEveryPass() {
  const velmo::graphic::scene_state_t scene;
  for (int type = EffectType(Slot::CutOut); type <= EffectType(Slot::Label); ++type) DrawEffectPass(type);
}

// What owns a lasting effect: a fixture that calls a spot, or holds a mark, for a second.

constexpr double held = 1;
// A global, because `start` and `stop` are plain function pointers and cannot capture what one
// would hand to the other.
EffectHandle<> kept;

// Stands in for the owner of a spot, which has to call the spot's function in every frame. It
// passes on its own time and step, and ends by answering false once `held` has passed.
class SpotFixture final : public CEffect {
 public:
  explicit SpotFixture(void (*spot)(Vector3, float, double, double)) : spot_(spot) {}

  bool Update(double dt) override {
    spot_(left, 2, time, dt);
    return time < held;
  }

 private:
  void (*spot_)(Vector3, float, double, double);
};

void Keep(CEffect& effect) { kept = EffectHandle<>(effect); }
// Takes the effect away at once, whereas EndKept asks it to end and leaves it to its next updates.
void DeleteKept() { kept.Delete(); }
// Dereferences what Find answers, so the effect must still be alive when its second is over.
void EndKept() { kept.Find()->SetShown(0); }

// Each case runs at 60 frames a second and at three. The coarse step of 1/3 s jumps over whole
// phases, so an effect has to catch up or end within a single update.
TEST_F(SkillEffects, DrawStayFiniteAndEndAtAnyFrameRate) {
  // A captureless lambda converts to a function pointer, so cases can use constants and globals
  // but no locals of the test. Several cases start a group of effects at once; a failure then
  // names the group and not the member.
  const struct {
    const char* name;
    void (*start)();
    void (*stop)() = nullptr;  ///< After a second.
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
      {"magic shots",
       [] {
         SpawnArrowShot1(true, 0.5, left, right, 1);
         SpawnArrowShot2(true, 0.5, left, right, 1);
       }},
      {"combo", [] { SpawnComboRed(left, false, 2); }},
      {"blue combo", [] { SpawnComboBlue(left, true, 2); }},
      {"blood", [] { SpawnBloodSplash(left, 2); }},
      {"rising disc", [] { SpawnRisingBallDisc(left, 0xC8C8C832, 2); }},
      {"aria", [] { SpawnAriaByElement({.size = 2, .element = 7}); }},
      {"thrust", [] { SpawnThrustHitRed(left, 2, 1); }},
      {"blue thrust", [] { SpawnThrustHitBlue(left, 2, 1); }},
      {"delayed thrust", [] { SpawnThrustAt(left, 2, 1, 0.2); }},
      {"skill", [] { SpawnSkillHit10(left, 2, 0.1); }},
      {"shear", [] { SpawnShearHit(left, 2); }},
      {"shear blast", [] { SpawnShearBlast(left, 2); }},
      {"knife", [] { SpawnKnifeSkillHitBurst(left, 2); }},
      {"knife hit", [] { SpawnKnifeSkillHit(left, 2, 1); }},
      {"healing", [] { SpawnEffect<CHealing>(3.0f, 6.0f, left, 1.0f, 0xC86464C8, 4, 2.0f); }},
      {"area healing", [] { SpawnEffect<CAreaHealing>(9.0f, 6.0f, left, 1.0f, 0.0f); }},
      {"petals", [] { SpawnSakuraAreaHeal(left, 3, 6); }},
      {"few petals", [] { SpawnSakuraHeal(left, 0.05f, 6); }},
      {"heal and cure", [] { SpawnHealAndCure(left, 3, 6); }},
      {"rain", [] { SpawnHealingRain(left, 3, 6); }},
      {"blue spot", [] { SpawnEffect<SpotFixture>(EmitBlueSpot); }},
      {"green spot", [] { SpawnEffect<SpotFixture>(EmitGreenSpot); }},
      {"fire", [] { SpawnFireBurst(left, 7); }},
      {"crush",
       [] {
         SpawnEffect<CCrush>(left, Vector3{2, 4, 2}).mesh = LoadEffectMesh("crush_break");
       }},
      {"crush without a mesh",
       [] {
         // The mesh stays unset here, so the crush has to do without one and still end.
         // ACrushWithoutAMeshEndsAfterItsOpening looks at when.
         SpawnEffect<CCrush>(left, Vector3{2, 4, 2});
       }},
      {"drain", [] { SpawnDrainBlue(left, right, 2, 0.2); }},
      {"drain on the spot", [] { SpawnDrainPurpleNow(left, left, 2); }},
      {"hits",
       [] {
         SpawnHitStyle1(left, 2);
         SpawnHitStyle2(left, 2);
         SpawnImpactBlue(left, 2, 1);
         SpawnImpactRed(left, 2, 1);
         SpawnHitStyle7(left, 2);
         SpawnHitStyle8(left, 2);
       }},
      {"combos",
       [] {
         SpawnElementCombo(left, 3, 2);
         SpawnComboOrange(left, 2);
         SpawnConcentrateRings(left, 9);
         SpawnMagicSquare(left, 2);
       }},
      {"skills",
       [] {
         SpawnHitFlashTriple(left, 2, 1);
         SpawnSkillHitSmoke(left, 2);
         SpawnKnifeSkill(true, 0.1, left, 3, 2);
         SpawnRockThrust(left, 2, 1);
         SpawnAscension(left, 2);
       }},
      {"storm", [] { SpawnStormCrash(left); }},
      {"upper", [] { SpawnEffect<CUpper>(2.0f, left, 0xC8000000, 0.0f, true, Slot::Additive); }},
      {"fire storm", [] { SpawnEffect<CFireStorm>(1.0f, left); }},
      {"explosion", [] { SpawnEffect<CExplosion>(2.0f, left, true).time = -0.2; }},
      {"god power",
       [] {
         SpawnEffect<CGodPower>(2.0f, left, Vector3{1, 1, 0});
       }},
      {"shots",
       [] {
         // Runs every kind from 0 to 9 with half a second of flight. The instant shots further
         // down take five of them with none.
         for (int kind = 0; kind < 10; ++kind) SpawnEffect<CProjectile>(kind, left, Up(4), right, 1.0f, 0.5);
         SpawnArrowShot(0.5, left, right, 3, 1);
       }},
      {"instant shots",
       [] {
         for (const int kind : {0, 1, 2, 4, 7}) SpawnEffect<CProjectile>(kind, left, Up(4), right, 1.0f, 0.0);
       }},
      {"pulse", [] { Keep(SpawnEffect<CPulse>(2.0f, left, CPulse::blue_side)); }, DeleteKept},
      {"pulse that changes hands",
       [] {
         // Both changes come before the first update, so the pulse has to take them without ever
         // having been drawn in its first style.
         CPulse& pulse = SpawnEffect<CPulse>(2.0f, left, CPulse::blue_side);
         pulse.SetStyle(CPulse::red_side);
         pulse.SetActive(true, 0);
         Keep(pulse);
       },
       DeleteKept},
      {"trap", [] { Keep(SpawnEffect<CTrap>(2.0f, left)); }, EndKept},
      {"flower", [] { Keep(SpawnEffect<CFlowerLight>(2.0f, left)); }, EndKept},
      // Poison, curses, downers, cures, strikes, impacts and beams
      {"poison", [] { SpawnPoisonCloudImpact(left, 3); }},
      {"poison burst", [] { SpawnPoisonBurst(left, 3); }},
      {"bubbles without bubbles", [] { SpawnBubbleCloud(left, argb::white, 3, 0); }},
      {"failed item", [] { SpawnEffect<CBatFailItem>(1.0f, 0.6f, left); }},
      {"whirlwind", [] { SpawnWhirlwind(left, 2); }},
      {"curse", [] { SpawnCurseLarge(left, 2); }},
      {"downer", [] { SpawnDownerCrosses(left, 2); }},
      {"webs", [] { SpawnSpiderWebBind(left, 2); }},
      {"converging rings", [] { SpawnConvergingRings(left, 2); }},
      {"cure", [] { SpawnCureBadStatus(left, 3); }},
      {"cure on a unit", [] { SpawnEffect<CCureBadStatus>(4.0f, left, 0.0f); }},
      {"revival", [] { SpawnEffect<CRevival>(1.0f, left); }},
      {"kill hit", [] { SpawnKillHitThunder(left, 2); }},
      {"flare field", [] { SpawnFlareField(left, 5); }},
      {"crush field", [] { SpawnCrushField(left, 5); }},
      {"ice crystals", [] { SpawnIceCrystals(left, true, 0.5f, 0.3f, 1, 0.2); }},
      {"ice tower", [] { SpawnIceTower(left); }},
      {"thunder", [] { SpawnThunderStorm(left, 2, 1, 0, false); }},
      {"thunder diamond", [] { SpawnThunderDiamond(left); }},
      {"fire", [] { SpawnFire(left); }},
      {"smoke blast", [] { SpawnSmokeBlast(left); }},
      {"heavy impact", [] { SpawnHeavyImpact(left, right, 0.3, false); }},
      {"instant heavy impact", [] { SpawnHeavyImpact(left, right, 0, true); }},
      {"reppa", [] { SpawnReppa(left, right, 0.3); }},
      {"star burst", [] { SpawnStarBurst(left); }},
      {"god power glow", [] { SpawnGodPowerGlow(left); }},
      {"fireball", [] { SpawnFireball(left, right, 0.4, true); }},
      {"fireball on the spot", [] { SpawnFireball(left, left, 0.4, false); }},
      {"instant fireball", [] { SpawnFireball(left, right, 0, true); }},
      {"frying pan", [] { SpawnEffect<CMorningShot>(1.0f, left); }},
      {"heart", [] { SpawnHeart(left, 2); }},
      {"impact grid", [] { SpawnImpactGrid(left, 2); }},
      {"blast waves", [] { SpawnBlastWaves(left, 2); }},
      {"beam strike", [] { SpawnByako(left, right, 2, 0.4); }},
      {"instant beam strike", [] { SpawnByako(left, right, 2, 0); }},
      {"green upper", [] { SpawnGreenUpperTriple(left, 2); }},
  };
  for (const auto& [name, start, stop] : cases) {
    for (const double step : {1.0 / 60, 1.0 / 3}) {
      // Also clears what a failed run before this one may have left, so that one failure does not
      // spread to the next case.
      ClearAllEffects();
      start();
      for (double time = 0; time < 5; time += step) {
        // True in just one step, the one that starts before 1 s and ends at or after it, so `stop`
        // runs once. In steps of 1/3 s that is the third. It runs ahead of the update, so the
        // effect sees the request in the same frame.
        if (stop && time < held && time + step >= held) stop();
        UpdateAllEffects(step);
        DrawEveryPass();
        // Stops the whole test at the first bad number, while an effect that outlives its five
        // seconds is only noted and the next case still runs.
        ASSERT_TRUE(AllIsFinite()) << name << " at " << time;
      }
      EXPECT_EQ(LiveEffectCount(), 0) << name << " in steps of " << step;
    }
  }
}

TEST_F(SkillEffects, AnArrowWithoutFlightTimeLandsAtOnceAndOnlyOnce) {
  const CArrow& arrow = SpawnEffect<CArrow>(CArrow::Settings{.path = {left, {}, right}, .impactLevel = 1});
  UpdateAllEffects(0.01);
  // The tip comes to rest 0.6 beyond the target at x = 5.
  EXPECT_NEAR(length(arrow.Tip() - Vector3{5.6f, 0, 0}), 0, 1e-4);
  const size_t burst = ParticlesIn(Slot::Additive).size();
  EXPECT_GT(burst, 0u);
  // Short enough for the burst to be still there in full, so an equal count means that no second
  // burst was added.
  RunEffects(0.05);
  EXPECT_EQ(ParticlesIn(Slot::Additive).size(), burst);
}

TEST_F(SkillEffects, AGlaciationGrowsAllItsCrystalsInOneLongFrameAndGlaresUntilTheyShatter) {
  CGlaciation& ice = SpawnEffect<CGlaciation>(0.5f, 1.0, Vector3{});
  UpdateAllEffects(0);
  // One step of half a second in which all 25 crystals are due. The first grows to a height of 12
  // and the last to 6.
  UpdateAllEffects(0.5);
  const auto crystals = Live<CEffectModel>();
  ASSERT_EQ(crystals.size(), 25u);
  EXPECT_NEAR(crystals.front()->scaleTrack.p1.y, 12, 1e-4);
  EXPECT_NEAR(crystals.back()->scaleTrack.p1.y, 6, 1e-4);

  std::vector<math::RectF> glares;
  ice.CollectGlare(glares);
  RunEffects(0.6);
  // Adds to the same list. One glare in total means that the standing crystals gave one and the
  // shattered ones none.
  ice.CollectGlare(glares);
  ASSERT_EQ(glares.size(), 1u);
  EXPECT_FLOAT_EQ(glares[0].right, 6);
  EXPECT_TRUE(Live<CEffectModel>().empty());
}

TEST_F(SkillEffects, TheNineIceCrystalsKeepTheirStartAlphasThroughAnAlphaTrackThatStaysAtOne) {
  SpawnIceCrystals(left, false, 0.5f, 0, 1, 0);
  const auto crystals = Live<CEffectModel>();
  ASSERT_EQ(crystals.size(), 9u);
  for (const CEffectModel* crystal : crystals) {
    // The track takes the start value as an argument. With EaseOne it has to answer that value of
    // 1 right up to the end, so it is sampled at 0.79 of 0.8 s as well.
    const FloatTrack& alpha = crystal->alphaTrack;
    ASSERT_EQ(alpha.interp, &LerpFloat);
    EXPECT_EQ(alpha.ease, &EaseOne);
    for (const double time : {0.0, 0.3, 0.79}) EXPECT_FLOAT_EQ(alpha.At(1, {time, 0.8}), 1) << "at " << time;
  }

  ClearAllEffects();
  SpawnIcePillars(left, 1);
  // A pillar has no alpha track at all, which is not the same as a track that stays at one.
  for (const CEffectModel* pillar : Live<CEffectModel>()) EXPECT_FALSE(pillar->alphaTrack) << "Only the crystals.";
}

TEST_F(SkillEffects, ALongFrameMakesNoMoreThanTheFullCount) {
  SpawnEffect<CCombo>(1.0f, left, argb::white, argb::white, false, Slot::Blended);
  SpawnEffect<CKnifeSkill>(5.0f, left, argb::white, 0.0f, 1.0f);
  UpdateAllEffects(0);
  // A second in one step leaves both effects long overdue. They must stop at their full counts,
  // seven models and three particles together, and leave no emitter behind.
  UpdateAllEffects(1);
  EXPECT_EQ(Live<CEffectModel>().size(), 4u + 3u);
  EXPECT_EQ(ParticlesIn(Slot::Additive).size(), 3u);
  EXPECT_TRUE(Live<CEmitter>().empty());
}

TEST_F(SkillEffects, AnAriaFollowsItsHolder) {
  CAria& aria = SpawnAriaByElement({.size = 2, .element = 2});
  // Position and visibility change before the first update, so not one particle may carry the
  // values from the spawn.
  aria.SetPos(right);
  aria.SetShown(0);
  RunEffects(0.5);
  ASSERT_FALSE(ParticlesIn(Slot::Additive).empty());
  for (const CBillboard* particle : ParticlesIn(Slot::Additive)) {
    EXPECT_EQ(particle->init.pos, right);
    // Hidden, the aria goes on emitting, but with an alpha of zero.
    EXPECT_EQ(argb::alpha(particle->init.color), 0);
  }
}

TEST_F(SkillEffects, AShotWithoutFlightTimeArrivesAtOnceAndBurstsOnlyOnce) {
  const CProjectile& arrow = SpawnEffect<CProjectile>(0, left, Vector3{}, right, 1.0f, 0.0);
  // Kind 2 bursts and is gone, while kind 0 stays after landing. That is why the tip of the first
  // can still be read after the update and one projectile is left.
  SpawnEffect<CProjectile>(2, left, Vector3{}, right, 1.0f, 0.0);
  UpdateAllEffects(0.01);
  EXPECT_NEAR(length(arrow.Tip() - Vector3{5.6f, 0, 0}), 0, 1e-4);
  const size_t burst = ParticlesIn(Slot::Additive).size();
  EXPECT_GT(burst, 0u);
  EXPECT_EQ(Live<CProjectile>().size(), 1u) << "the bursting one has ended";
  RunEffects(0.05);
  EXPECT_EQ(ParticlesIn(Slot::Additive).size(), burst);
}

// Answers an unsigned count, to be compared with sizes and literals such as 120u.
size_t CountIf(Slot slot, auto predicate) { return std::ranges::count_if(ParticlesIn(slot), predicate); }

TEST_F(SkillEffects, AHealingSparklesForItsTicksAfterTheBurst) {
  SpawnEffect<CHealing>(3.0f, 6.0f, Vector3{}, 1.0f, 0xC86464C8, 4, 0.0f);
  double ended = 0;
  // Steps finely and stops when the effect is gone, so `ended` is the start of its last step. It
  // is up to 0.01 s early, which the tolerance of 0.015 covers.
  for (double time = 0; time < 1 && !Live<CHealing>().empty(); time += 0.01) {
    UpdateAllEffects(0.01);
    ended = time;
  }
  // Eight sparkles have seven gaps of 1/15 s between them. With the 0.2 s of the burst before them
  // that makes about 0.667 s.
  EXPECT_NEAR(ended, 7.0 / 15 + 0.2, 0.015);
  // A time scale of 1 sets the sparkles apart from the particles of the burst.
  const auto sparkle = [](const CBillboard* particle) { return particle->timeScale == 1; };
  EXPECT_EQ(CountIf(Slot::Additive, sparkle), 2u * 8) << "eight sparkles of two layers";
}

TEST_F(SkillEffects, AHealingWithoutAlphaShowsNothing) {
  // The top byte of the colour is the alpha, here zero. The effect ends at once and does not run
  // its course unseen.
  SpawnEffect<CHealing>(3.0f, 6.0f, Vector3{}, 1.0f, 0x006464C8, 4, 2.0f);
  RunEffects(0.1);
  EXPECT_EQ(LiveEffectCount(), 0);
  EXPECT_TRUE(ParticlesIn(Slot::Additive).empty());
}

TEST_F(SkillEffects, AHiddenAreaHealingStillSparklesWhereAHiddenHealingEnds) {
  // Both are hidden before their first update, but after 0.1 s both are still in the list. What
  // differs is what comes later.
  SpawnEffect<CHealing>(3.0f, 6.0f, left, 1.0f, 0xC86464C8, 4, 0.0f).SetShown(0);
  SpawnEffect<CAreaHealing>(3.0f, 6.0f, right, 1.0f, 0.0f).SetShown(0);
  RunEffects(0.1);
  EXPECT_EQ(Live<CHealing>().size(), 1u);
  EXPECT_EQ(Live<CAreaHealing>().size(), 1u);
  RunEffects(0.75);
  EXPECT_TRUE(Live<CHealing>().empty());
  const auto sparkle = [](const CBillboard* particle) { return particle->timeScale == 1; };
  // The 24 sparkles are what the area healing makes by itself, so there is no room for one from
  // the hidden healing.
  EXPECT_EQ(CountIf(Slot::Additive, sparkle), 6u * 2 * 2) << "six rounds of two sparkles of two layers";
}

TEST_F(SkillEffects, AFireMakesNoMoreConesAndEmbersThanItsCounts) {
  SpawnEffect<CFire>(CFire::Settings{.smokeSize = 1,
                                     .coneSize = 1,
                                     .emberSize = 1,
                                     .emberSpread = 1,
                                     .emberCount = 5,
                                     .lowSlot = true,
                                     .emberInterval = 0.01,
                                     .emberLifetime = 2});
  // Leaves out the cones and the embers but keeps the ember timing, so it must add nothing to the
  // counts below.
  SpawnEffect<CFire>(CFire::Settings{.smokeSize = 1, .lowSlot = true, .emberInterval = 0.01, .emberLifetime = 2});
  UpdateAllEffects(0);
  // At an interval of 0.01 s about 45 embers are due, but the count of 5 is the limit.
  UpdateAllEffects(0.45);
  EXPECT_EQ(Live<CEffectModel>().size(), 2u);
  EXPECT_EQ(ParticlesIn(Slot::Additive).size(), 5u) << "embers only: the smoke and the rings cover";
}

TEST_F(SkillEffects, ACrushWithoutAMeshEndsAfterItsOpening) {
  // The three models of the opening are there as soon as it is spawned, before any update. The
  // delay of 0.3 s holds back its end: after 0.2 s it is still waiting, after 0.4 s it is past the
  // delay and, without a mesh, done.
  SpawnEffect<CCrush>(Vector3{}, Vector3{1, 2, 1}).time = -0.3;
  EXPECT_EQ(Live<CEffectModel>().size(), 3u);
  RunEffects(0.2);
  EXPECT_EQ(Live<CCrush>().size(), 1u) << "waiting out its delay";
  RunEffects(0.2);
  EXPECT_TRUE(Live<CCrush>().empty());
}

TEST_F(SkillEffects, ADrainShedsOneMoteAFrameAndArrivesWhereItStarts) {
  SpawnEffect<CDrain>(1.0f, left, Vector3{500, 0, 0}, true, 1.0);
  UpdateAllEffects(0);
  UpdateAllEffects(0.1);
  // Motes go by updates and not by time or distance: the target is 505 units away and the step
  // lasts 0.1 s, yet there is one.
  EXPECT_EQ(ParticlesIn(Slot::Additive).size(), 1u);
  EXPECT_EQ(Live<CDrain>().size(), 1u);

  ClearAllEffects();
  // Start and target are the same, so the drain arrives in an update of zero length although it
  // was given a full second.
  SpawnEffect<CDrain>(1.0f, left, left, true, 1.0);
  UpdateAllEffects(0);
  EXPECT_TRUE(Live<CDrain>().empty());
  EXPECT_EQ(Live<CEffectBeam>().size(), 1u) << "the beam fades on";
}

TEST_F(SkillEffects, ACombosSecondMaskEndsWithTheSpawner) {
  SpawnComboOrange(left, 1);
  SpawnElementCombo(left, 0, 1);
  const auto combos = Live<CCombo>();
  // Makes sure that the loop below has something to check, as it would pass on an empty list.
  ASSERT_EQ(combos.size(), 3u);
  for (const CCombo* combo : combos) EXPECT_EQ(combo->updateMask, second_effect_mask);
  // An effect spawned directly, outside such a function, has the normal mask, so the second one
  // has not leaked into later spawns.
  EXPECT_EQ(SpawnEffect<CUpper>(1.0f, left, argb::white, 1.0f, false, Slot::Additive).updateMask, normal_effect_mask);
}

TEST_F(SkillEffects, KnifeSlashesFollowOneAnother) {
  // A count of zero is allowed and makes nothing.
  SpawnKnifeSkill(false, 0.1, left, 0, 1);
  EXPECT_EQ(LiveEffectCount(), 0);
  SpawnKnifeSkill(false, 0.1, left, 3, 1);
  const auto slashes = Live<CKnifeSkill>();
  ASSERT_EQ(slashes.size(), 3u);
  // Slash i waits i times the interval, so the last of three starts at -2 * 0.1.
  EXPECT_DOUBLE_EQ(slashes.back()->time, -0.2);
}

TEST_F(SkillEffects, AStormCrashCoversItsDiamond) {
  SpawnStormCrash(Vector3{});
  // The diamond has rows of 1, 3, 5, 3 and 1 points, which makes 13. Everything is counted
  // straight after the spawn, with no update.
  EXPECT_EQ(Live<CCrush>().size(), 13u);
  EXPECT_EQ(Live<CLightningVolt>().size(), 24u);
  EXPECT_EQ(Live<CThunderBall>().size(), 8u);
}

TEST_F(SkillEffects, ABlackUpperTakesTheRainbowOnlyWhenItGlows) {
  // Gathers both slots, so that the same lambda serves the glowing upper and the blended one. The
  // alpha is masked off, as only the hue matters here.
  const auto colors = [] {
    std::vector<uint32_t> seen;
    for (const CBillboard* spark : ParticlesIn(Slot::Additive)) seen.push_back(spark->init.color & argb::rgb_mask);
    for (const CBillboard* spark : ParticlesIn(Slot::Blended)) seen.push_back(spark->init.color & argb::rgb_mask);
    return seen;
  };
  SpawnEffect<CUpper>(1.0f, left, 0xC8000000, 0.0f, false, Slot::Additive);
  UpdateAllEffects(0);
  // Seven sparks are due after 0.035 s, few enough for the rainbow not to repeat a colour. A set
  // of the same size shows that no two are alike.
  UpdateAllEffects(0.035);
  const auto rainbow = colors();
  ASSERT_EQ(rainbow.size(), 7u);
  EXPECT_EQ(std::set(rainbow.begin(), rainbow.end()).size(), 7u);

  ClearAllEffects();
  SpawnEffect<CUpper>(1.0f, left, 0xC8000000, 0.0f, false, Slot::Blended);
  UpdateAllEffects(0);
  UpdateAllEffects(0.035);
  // Seven sparks again, and all still black.
  EXPECT_EQ(colors(), std::vector<uint32_t>(7, 0));
}

TEST_F(SkillEffects, ALongFrameBurstsGodPowerOnceAndAFireStormSixTimes) {
  SpawnEffect<CGodPower>(1.0f, left, Up());
  SpawnEffect<CFireStorm>(0.01f, left);
  UpdateAllEffects(0);
  UpdateAllEffects(0.5);
  // At a size of 0.01 the storm has ended after half a second without a burst.
  EXPECT_TRUE(Live<CFireStorm>().empty()) << "no spiral to climb";
  SpawnEffect<CFireStorm>(1.0f, left);
  UpdateAllEffects(0);
  UpdateAllEffects(1.5);
  EXPECT_EQ(Live<CHitThrust2>().size(), 1u);
  // Anchored at an edge and not in the middle, which is what marks a flame burst among the
  // additive particles.
  const auto column = [](const CBillboard* particle) { return particle->init.center.y == 1; };
  // One step of 1.5 s carries the storm through its climb, and all six bursts have to come out of
  // that single update.
  EXPECT_EQ(CountIf(Slot::Additive, column), 6u) << "flame bursts";
}

TEST_F(SkillEffects, PetalsComeToRestOnTheGround) {
  SpawnEffect<CSakura>("leaf00", Up(5), 0.05f, -1.0f);
  UpdateAllEffects(0);
  UpdateAllEffects(0.05);
  const auto petals = ParticlesIn(Slot::Blended);
  ASSERT_EQ(petals.size(), 1u) << "one, though it was to make none";
  // The petal starts at a height of 5, and its track ends at the ground height of -1 that was
  // passed in.
  EXPECT_EQ(petals[0]->posTrack.p2.y, -1);
  EXPECT_TRUE(Live<CSakura>().empty());
}

TEST_F(SkillEffects, APulseBurstsFromTheColourItShowedIntoTheNewOne) {
  CPulse& pulse = SpawnEffect<CPulse>(1.0f, left, CPulse::blue_side);
  RunEffects(0.3);
  // Picks the part of a burst that waits about half a second. Particles that are already moving
  // have a later time.
  const auto delayed = [](const CBillboard* particle) { return particle->time < -0.45; };
  EXPECT_EQ(CountIf(Slot::Additive, delayed), 0u) << "no burst as it appears";

  pulse.SetStyle(CPulse::red_side);
  // Two changes with no update between them. The burst goes from red, the last style before the
  // new one, into grey, and not from the blue that was on screen.
  pulse.SetStyle(0);
  UpdateAllEffects(0.01);
  const auto red = [](const CBillboard* particle) { return (particle->init.color & argb::rgb_mask) == 0xDC2014; };
  const auto grey_later = [](const CBillboard* particle) {
    // The grey half follows the red one, so these particles must still be waiting after the 0.01 s
    // update.
    return particle->init.color == 0x60808080 && particle->time < -0.45;
  };
  EXPECT_EQ(CountIf(Slot::Additive, red), 120u);
  EXPECT_EQ(CountIf(Slot::Additive, grey_later), 120u);
  for (const CBillboard* disc : ParticlesIn(Slot::Blended)) {
    // Older discs date from the blue pulse and keep their colour, so only the fresh ones are
    // checked.
    if (disc->time < 0.05) {
      EXPECT_EQ(disc->init.color, 0x4B000000) << "a grey pulse's disc";
    }
  }
  // The pulse lasts until its holder takes it out.
  pulse.UnregisterEffect();
}

TEST_F(SkillEffects, AHiddenTrapRunsOnUntilItIsEnded) {
  CTrap& trap = SpawnEffect<CTrap>(1.0f, left);
  // Being inactive only hides the trap: it makes no additive particles, but stays in the list.
  // SetShown(0) is what ends it, at the next update, and a holder that merely hides its trap still
  // has to call that.
  trap.SetActive(false, 0);
  RunEffects(0.5);
  EXPECT_TRUE(ParticlesIn(Slot::Additive).empty());
  EXPECT_EQ(Live<CTrap>().size(), 1u);
  trap.SetShown(0);
  UpdateAllEffects(0.01);
  EXPECT_TRUE(Live<CTrap>().empty());
}

}  // namespace
