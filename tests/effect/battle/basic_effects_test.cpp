/*
 * Checks values of the basic battle effects that a glance at the screen would not settle: digits,
 * positions, colours, counts and the order of random draws. A test spawns an effect, passes time
 * with UpdateAllEffects or RunEffects, and then reads the particles of a slot. Where a loop tries
 * several cases on the same effect list, the list is cleared in between unless the test looks at
 * the newest particle alone.
 */
#include <climits>
#include <string>

#include "effect/battle/basic/concentrate.h"
#include "effect/battle/basic/explode.h"
#include "effect/battle/basic/magic_square.h"
#include "effect/battle/basic/popup.h"
#include "effect/battle/basic/sparks.h"
#include "effect/battle/basic/streaks.h"
#include "effect/kit/kit.h"
#include "effect/list/effect_list.h"
#include "effect/support/effect_test.h"
#include "platform/math/angle.h"
#include "platform/support/near.h"
#include "vlib/random/shared_random.h"

// The gallery sees to it that each of these effects shows, finds its files and ends on time.
namespace {

using namespace efEffect;
using BasicEffects = EffectTest;

/// Shows a number and reads it back from its particles, of which the units come first.
std::string ShowNumber(int number, int kind = 0, bool emphasised = false) {
  // Glyphs of an earlier number would be read as digits of this one.
  ClearAllEffects();
  SpawnEffect<CPopup>(Vector3{}, number, kind, emphasised);
  UpdateAllEffects(0);
  std::string digits;
  // The digit is the tenth of the texture at which the glyph starts: a left edge of 0.4 reads as
  // 4. Each goes in front of those before it, which puts the units last.
  for (const CBillboard* glyph : ParticlesIn(Slot::Label))
    digits.insert(0, std::to_string(math::truncate(glyph->init.uv.x * 10)));
  return digits;
}

TEST_F(BasicEffects, APopupSpellsItsNumber) {
  EXPECT_EQ(ShowNumber(0), "0");
  EXPECT_EQ(ShowNumber(-1204), "1204");
  // The negative limit has no positive counterpart in an int, so plain negation would overflow.
  EXPECT_EQ(ShowNumber(INT_MIN), "2147483648");
  // A kind below or above the known ones shows no glyphs at all.
  EXPECT_EQ(ShowNumber(5, -1), "");
  EXPECT_EQ(ShowNumber(5, 7), "");
  ShowNumber(5, 4);
  // In pixels of a 320 by 192 sheet, the 5 reaches from 5 * 32 + 1 = 161 to 6 * 32 - 1 = 191
  // across.
  EXPECT_EQ(ParticlesIn(Slot::Label)[0]->init.uv, (UvRect{161 / 320.0f, 161 / 192.0f, 191 / 320.0f, 1}));
}

TEST_F(BasicEffects, APopupLiesAcrossTheScreenAndGrowsWithTheDistance) {
  // The units lie to the right as the viewer sees it, so their axis turns with the eye. Eight
  // times the distance, 80 for 10, only doubles the offset from 1.12 to 2.24. The last case looks
  // straight down and needs an up vector that is not parallel to the view.
  const struct {
    Vector3 eye, up;
    bool emphasised;
    Vector3 units;
  } cases[] = {{{0, 0, -10}, Up(), false, {1.12f, 0, 0}},
               {{80, 0, 0}, Up(), false, {0, 0, 2.24f}},
               {{0, 10, 10}, Up(), true, {-1.68f, 1.125f, 0}},
               {Up(10), {0, 0, 1}, false, {1.12f, 0, 0}}};
  for (const auto& c : cases) {
    LookFrom(c.eye, c.up);
    ShowNumber(123, 0, c.emphasised);
    EXPECT_TRUE(Near(ParticlesIn(Slot::Label)[0]->init.pos, c.units));
  }
}

TEST_F(BasicEffects, AnExplosionEmitsAtLeastOnceUnlessItHasNoDuration) {
  // No duration gives no fragments, but 0.01 s still gives a full round of four, and 0.35 s gives
  // three rounds.
  for (const auto& [duration, fragments] : {std::pair{0.0, 0u}, {0.01, 4u}, {0.35, 12u}}) {
    SpawnEffect<CExplode>(CExplode::Settings{.end_radius = CExplode::filled, .duration = duration, .start_radius = 2});
    RunEffects(0.6);
    EXPECT_EQ(ParticlesIn(Slot::Additive).size(), fragments);
    for (const CBillboard* fragment : ParticlesIn(Slot::Additive)) EXPECT_LE(length(fragment->init.pos), 2);
    ClearAllEffects();
  }
}

TEST_F(BasicEffects, AMagicSquareThatIsShownStaysAndFollows) {
  auto& square = SpawnEffect<CMagicSquare>(Vector3{}, argb::white, 1.0f, 0.2, 3.0f);
  square.SetShown(1);
  square.SetPos({5, 0, 0});
  RunEffects(2);
  ASSERT_FALSE(ParticlesIn(Slot::Additive).empty());
  EXPECT_EQ(ParticlesIn(Slot::Additive)[0]->cur.pos, (Vector3{5, 0.3f, 0}));
  // From here on it may end; the two seconds before show that it does not do so by itself.
  square.SetShown(0);
  RunEffects(0.6);
  EXPECT_EQ(LiveEffectCount(), 0);
}

TEST_F(BasicEffects, SmallFountainsFallUpward) {
  // The pull changes sign with the scale: at 0.5 it points up, from 1 on it points down.
  for (const auto& [scale, pull] : {std::pair{0.5f, 2.0f}, {1, -3}, {5, -33}}) {
    SpawnSparkFountain({}, scale);
    // Relies on new particles going to the end of the slot, since earlier fountains are not
    // cleared.
    EXPECT_EQ(ParticlesIn(Slot::Additive).back()->posTrack.p2, Up(pull));
  }
}

TEST_F(BasicEffects, OnlyBlackStreaksTakeTheRainbow) {
  // One unit of blue is enough not to count as black. The alpha, 0x80 or 0x40, is kept when the
  // rainbow replaces the colour.
  for (const uint32_t color : {0x80000000u, 0x80000001u, 0x40000000u}) SpawnRisingStreak({}, color, 1);
  const auto streaks = ParticlesIn(Slot::Additive);
  EXPECT_EQ(streaks[0]->init.color, 0x80C83232u);
  EXPECT_EQ(streaks[1]->init.color, 0x80000001u);
  EXPECT_EQ(streaks[2]->init.color, 0x40C86432u);
}

// Each streak draws its lifetime, turn, fade, anchor and width, and then, shooting out, the width at the point, its
// picture and its length; collapsing in, its length, its picture and the width it shrinks to.
TEST_F(BasicEffects, AConcentrationsStreakDrawsItsValuesInTheOrderOfTheirMaking) {
  constexpr float length = 10, width = 2;
  constexpr double interval = 0.05;
  for (const bool inward : {false, true}) {
    SCOPED_TRACE(inward);
    ClearAllEffects();
    auto& rays = SpawnEffect<CConcentrate>(Vector3{}, 0xFF6464C8, Slot::Additive, interval, interval, length, width);
    rays.inward = inward;
    UpdateAllEffects(0);  // The first update makes nothing.
    // A copy of the generator, taken right before the streak is made, so that it repeats the same
    // draws. Anything that draws in between would put the two out of step.
    velmo::random_t replay = velmo::shared_random();
    // With 32-bit draws this drops the low eight bits, since a float holds 24 bits exactly, and
    // gives 0 to 1 with both ends included.
    const auto r = [&] { return static_cast<float>(replay.next() >> 8) / (0x1p24f - 1); };
    UpdateAllEffects(interval);
    const auto streaks = ParticlesIn(Slot::Additive);
    ASSERT_EQ(streaks.size(), 1u);
    const CBillboard& streak = *streaks[0];

    // Declarators are evaluated from left to right, so the lifetime is drawn before the turn. A
    // draw of 0.5 would give a lifetime of 0.7 s.
    const float lifetime = r() * 0.4f + 0.5f, turn = r() * math::two_pi;
    replay.next();  // The fade.
    const float anchor = r() * 0.7f + 1.1f, w = (r() * 0.5f + 0.5f) * width;
    EXPECT_FLOAT_EQ(static_cast<float>(streak.lifetime), lifetime);
    EXPECT_FLOAT_EQ(streak.init.rot, turn);
    EXPECT_FLOAT_EQ(streak.init.center.y, anchor);
    if (!inward) {
      const float at_point = r() * w;
      replay.next();  // The picture.
      EXPECT_FLOAT_EQ(streak.init.size.x, at_point);
      EXPECT_FLOAT_EQ(streak.sizeTrack.p1.x, w);
      // The draw for the length happens inside the check and has to stay behind the one for the
      // picture.
      EXPECT_FLOAT_EQ(streak.sizeTrack.p1.y, length * (r() * 0.5f + 0.5f));
    } else {
      const float h = (r() * 0.5f + 0.5f) * length;
      replay.next();  // The picture.
      EXPECT_FLOAT_EQ(streak.init.size.x, w);
      EXPECT_FLOAT_EQ(streak.init.size.y, h);
      EXPECT_FLOAT_EQ(streak.sizeTrack.p1.x, r() * w);
    }
  }
}

}  // namespace
