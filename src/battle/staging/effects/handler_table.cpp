/*
 * Maps each effect code to a row that says which parameters to read and which effects to spawn on
 * a mark. The table is built at compile time and is constant afterwards, so a lookup is a plain
 * index by code. A row's function gets its values through `effect_at_t` and may use just those
 * that its own chain reads, since the others hold defaults such as NaN. Small templates and
 * helpers above the table let several codes share one body with different colours or sizes.
 */
#include "battle/staging/effects/handler_table.h"

#include "battle/staging/effects/hit_looks.h"
#include "battle/staging/effects/missile_looks.h"
#include "battle/staging/effects/smoke_looks.h"
#include "effect/battle/basic/flashes.h"
#include "effect/battle/basic/puffs.h"
#include "effect/battle/basic/sparks.h"
#include "effect/battle/elements/blasts.h"
#include "effect/battle/elements/breath.h"
#include "effect/battle/elements/crystals.h"
#include "effect/battle/elements/fields.h"
#include "effect/battle/elements/fire.h"
#include "effect/battle/elements/fire_storm.h"
#include "effect/battle/elements/ice.h"
#include "effect/battle/elements/storm.h"
#include "effect/battle/elements/thunder_strike.h"
#include "effect/battle/elements/wind.h"
#include "effect/battle/hits/blood.h"
#include "effect/battle/hits/hit_styles.h"
#include "effect/battle/hits/impact.h"
#include "effect/battle/hits/items.h"
#include "effect/battle/hits/kill_hit.h"
#include "effect/battle/hits/knife.h"
#include "effect/battle/hits/shear.h"
#include "effect/battle/hits/skill_hit.h"
#include "effect/battle/hits/thrust.h"
#include "effect/battle/missiles/arrow_shots.h"
#include "effect/battle/missiles/beam_strike.h"
#include "effect/battle/missiles/drain.h"
#include "effect/battle/missiles/fireball.h"
#include "effect/battle/missiles/projectile.h"
#include "effect/battle/status/aria.h"
#include "effect/battle/status/ascension.h"
#include "effect/battle/status/casting.h"
#include "effect/battle/status/combo.h"
#include "effect/battle/status/curse.h"
#include "effect/battle/status/downer.h"
#include "effect/battle/status/healing.h"
#include "effect/battle/status/petals.h"
#include "effect/battle/status/poison.h"
#include "effect/battle/status/revival.h"
#include "effect/battle/status/rising_lights.h"
#include "effect/battle/status/upper.h"
#include "effect/list/effect.h"
#include "effect/sound/play_se.h"
#include "effect/track/paths.h"

namespace velmo::battle {
namespace {

using at_t = const effect_at_t&;

// Colours are ARGB. A body shared by several codes takes their numbers as arguments.

constexpr float downer_height = 3.0f;

// The colour is a template argument because a row stores a plain function pointer, which cannot
// carry data of its own. Each colour thus becomes a separate function. With an S of 3 the second
// argument is 4.
template <uint32_t Colour>
void downer(at_t at) {
  SpawnEffect<efEffect::CDowner>(downer_height, at.S + 1, at.P, Colour);
}

// Hands on `at.snd`, so its rows also call `sound()`; without that, the "sound" parameter would be
// ignored and the flag would stay true.
template <uint32_t Colour, Slot Pass = Slot::Additive>
void upper(at_t at) {
  SpawnEffect<efEffect::CUpper>(at.S, at.P, Colour, 1.0f, at.snd, Pass);
}

/// A healing spiral; `ring` is the ring's size as a multiple of the scale.
void healing(at_t at, uint32_t colour, float scale, int sustain_ticks, float ring) {
  // Takes more than the mark, so rows wrap it in a lambda without captures. It uses both `at.S`
  // and `at.h`: a row that calls it must read scale and height, or NaN reaches the effect. A
  // `ring` of 0 gives a ring size of 0 at any finite scale.
  SpawnEffect<efEffect::CHealing>(at.S, at.h, at.P, scale, colour, sustain_ticks, ring * at.S);
}

// The glow repeats the cut's colour with a higher alpha, C8 against 8C here and DC against A0 in
// the orange look. Keep the pairs in step when a colour changes.
constexpr looks::cut_t blue_cut{
    .color = 0x8C5A5AE6, .glow = 0xC85A5AE6, .sparks = 0x8C6464C8, .stretch = 1.0f, .spread = 0.8f, .count = 4};
constexpr looks::cut_t orange_cut{
    .color = 0xA0C85032, .glow = 0xDCC85032, .sparks = 0x8CC86432, .stretch = 1.2f, .spread = 1.1f, .count = 8};

// A reference as template argument needs an object with static storage, which is why the looks are
// constants at namespace level. The call is qualified because plain `cut` would find this
// template.
template <const looks::cut_t& Look>
void cut(at_t at) {
  looks::cut(at, Look);
}

// Multiplies the row's "size", so the two projectile rows differ by default: code 67 falls back to
// 1.5 and gets 1.5 * 1.5 = 2.25, code 72 falls back to 1 and gets 1.5.
constexpr float projectile_size = 1.5f;

// Fits breath functions that take origin, target, scale and time in this order. A row that uses it
// must read `scale`, `from` and `time`.
template <void (*Breath)(math::Vector3, math::Vector3, float, double)>
void breath(at_t at) {
  Breath(at.O, at.P, at.S, at.t);
}

// The lambda is called on the spot, and `constexpr` forces the result to be computed at compile
// time, so no other static initializer can see a half-built table. Each builder call returns a
// changed copy of the row. The order within a chain is free, as `run_handler` fixes the order of
// the reads.
constexpr effect_handler_table_t handlers = [] {
  // Starts with empty rows. Index 0 is never assigned and so stays without a function; codes 1 to
  // 124 are filled below, each at the index that the data file uses.
  effect_handler_table_t table{};
  // Hits, combos and element marks.
  table[1] = reads().scale(3).each(downer<0xC8643296>);
  // The function already has the signature that `each` expects, so it needs no lambda.
  table[2] = reads().scale(1).each(looks::explosion);
  table[3] = reads().scale(1).each(looks::smoke_puffs);
  table[4] = reads().scale(1).each(looks::smoke_column);
  table[5] = reads().scale(1).color().each([](at_t at) { SpawnElementCombo(at.P, at.E, at.S); });
  table[6] = reads().scale(1).color().each([](at_t at) { SpawnConcentrateRings(at.P, at.E); });
  table[7] = reads().scale(1).sound().each([](at_t at) { SpawnComboRed(at.P, at.snd, at.S); });
  table[8] = reads().scale(1).sound().each([](at_t at) { SpawnComboBlue(at.P, at.snd, at.S); });
  table[9] = reads().scale(1).each([](at_t at) { SpawnMagicSquare(at.P, at.S); });
  table[10] = reads().scale(1).each([](at_t at) { SpawnComboOrange(at.P, at.S); });
  // Both effects follow the one scale: with an S of 2 the fountain gets 3 and the ring burst 2.
  table[11] = reads().scale(1).each([](at_t at) {
    SpawnSparkFountain(at.P, 1.5f * at.S);
    SpawnRingBurst(at.P, 0xF0C85032, at.S, 1, 1.4f, 0);
  });
  table[12] = reads().scale(1).each([](at_t at) { SpawnHitStyle2(at.P, at.S); });
  // `angle()` without an argument passes NaN as the fallback, not 0, since 0 is an angle in its
  // own right.
  table[13] = reads().scale(1).angle().each(cut<blue_cut>);
  table[14] = reads().scale(1).angle().each([](at_t at) { SpawnImpactBlue(at.P, at.S, at.A); });
  table[15] = reads().scale(1).angle().each(cut<orange_cut>);
  table[16] = reads().scale(1).angle().each([](at_t at) { SpawnImpactRed(at.P, at.S, at.A); });
  table[17] = reads().scale(1).each([](at_t at) { SpawnHitStyle7(at.P, at.S); });
  table[18] = reads().scale(1).each([](at_t at) {
    SpawnHitSpray(at.P, at.S);
    SpawnRingBurst(at.P, 0xF0C85032, at.S, 2, 1.0f, 0);
  });
  table[19] =
      reads().time().from().height(0).size(1).each([](at_t at) { SpawnArrowShot(at.t, at.O, at.P, at.h, at.z); });
  // Healing, revival and cures.
  table[20] = reads().scale(3).height(6).each([](at_t at) { healing(at, 0xC86464C8, 0.9f, 0, 0.0f); });
  table[21] = reads().scale(3).height(6).each([](at_t at) { healing(at, 0xC86464C8, 1.0f, 4, 0.0f); });
  // The ring grows with the scale: 3.6 * 3 = 10.8 when S is 3. Codes 20 and 21 pass 0 here.
  table[22] = reads().scale(3).height(6).each([](at_t at) { healing(at, 0xC86464C8, 1.0f, 6, 3.6f); });
  table[23] = reads().scale(12).height(9).each(
      [](at_t at) { SpawnEffect<efEffect::CAreaHealing>(at.S, at.h, at.P, 1.0f, 1.2f * at.S); });
  // Same as code 20 but for the colour; code 90 is a third variant of it.
  table[24] = reads().scale(3).height(6).each([](at_t at) { healing(at, 0xC8A050F0, 0.9f, 0, 0.0f); });
  table[25] = reads().scale(3).each([](at_t at) { SpawnEffect<efEffect::CRevival>(at.S, at.P); });
  // The division turns the fallback of 3 into a size of 1, so "scale" can be given in the same
  // measure as for the neighbouring codes. Code 37 does the same.
  table[26] = reads().scale(3).each([](at_t at) { SpawnBloodSplash(at.P, at.S / 3); });
  table[27] = reads().scale(3).each([](at_t at) { SpawnEffect<efEffect::CCureBadStatus>(at.S, at.P, 1.0f); });
  table[28] = reads().scale(12).each([](at_t at) { SpawnCureBadStatus(at.P, at.S); });
  // Poison, wind and the falling streaks.
  table[29] = reads().scale(3).each([](at_t at) { SpawnPoisonGreen(at.P, at.S); });
  // The green poison of code 29 with a sparkle at 0.6 of the scale, 1.8 when S is 3. The sound is
  // requested inside the row's function, so three marks request it three times.
  table[30] = reads().scale(3).each([](at_t at) {
    SpawnPoisonGreen(at.P, at.S);
    SpawnSparkle(at.P, 0x7832C832, 0.6f * at.S, 0);
    PlaySe("ef098");
  });
  table[31] = reads().scale(6).each([](at_t at) { SpawnPoisonBurst(at.P, at.S); });
  table[32] = reads().scale(3).each([](at_t at) { SpawnPoisonCloud(at.P, at.S); });
  // Makes the same call as code 32. The codes differ in their fallback alone, 6 against 3, so a
  // step that gives "scale" gets the same from either.
  table[33] = reads().scale(6).each([](at_t at) { SpawnPoisonCloud(at.P, at.S); });
  table[34] = reads().scale(3).each([](at_t at) { SpawnPoisonPink(at.P, at.S); });
  table[35] = reads().scale(3).each([](at_t at) { SpawnWhirlwind(at.P, at.S); });
  table[36] = reads().scale(3).each([](at_t at) { SpawnThunderBallHit(at.P, at.S); });
  table[37] = reads().scale(3).each([](at_t at) { SpawnEffect<efEffect::CBatFailItem>(at.S / 3, 0.8f, at.P); });
  table[38] = reads().scale(3).each(downer<0xC8969632>);
  table[39] = reads().scale(3).each(downer<0xC8C83232>);
  table[40] = reads().scale(3).each(downer<0xC8C86432>);
  // Columns, fire, ice, wind and thunder.
  table[41] = reads().scale(3).sound().each(upper<0xC8C85032>);
  table[42] = reads().scale(3).sound().each(upper<0xC8C83232>);
  table[43] = reads().scale(3).sound().each(upper<0xC8643296>);
  table[44] = reads().scale(3).sound().each(upper<0xC83232C8>);
  table[45] = reads().scale(3).sound().each(upper<0xC8FFFFFF>);
  table[46] = reads().each([](at_t at) { SpawnFire(at.P); });
  // Reads no scale, so `at.S` is NaN here and sizes have to be literals. The same goes for the
  // other rows whose chain lacks `scale`.
  table[47] = reads().each([](at_t at) {
    SpawnFire(at.P);
    SpawnEffect<efEffect::CFireStorm>(1.6f, at.P);
  });
  table[48] = reads().each([](at_t at) { SpawnIceCrystals(at.P, true, 0.6f, 0, 1.0f, 0.0); });
  table[49] = reads().each([](at_t at) { SpawnEffect<efEffect::CGlaciation>(1.0f, 0.6, at.P); });
  table[50] = reads().each([](at_t at) { looks::thunder_strike(at, 3, 1.0f, true, true); });
  // The adjustable form of code 50: an "area" of 3, an S of 1 and both flags set lead to the same
  // call. Without parameters, area is 1 and both flags are false.
  table[51] = reads().scale(3).area().blue().box().each(
      [](at_t at) { looks::thunder_strike(at, at.area, at.S, at.blue, at.box); });
  table[52] = reads().each([](at_t at) { SpawnThunderDiamond(at.P); });
  table[53] = reads().scale(3).area().blue().box().each(
      [](at_t at) { SpawnThunderStorm(at.P, at.area, at.S, at.blue ? 1 : 0, at.box); });
  table[54] = reads().each([](at_t at) { SpawnFlareField(at.P, 10.0f); });
  table[55] = reads().each([](at_t at) { SpawnCrushField(at.P, 12.0f); });
  table[56] = reads().each([](at_t at) { SpawnEffect<efEffect::CWindSonic>(6.5f, at.P); });
  table[57] = reads().each([](at_t at) { SpawnEffect<efEffect::CTornado>(10.8f, 36.0f, at.P); });
  table[58] = reads().each([](at_t at) { SpawnSmokeBlast(at.P); });
  table[59] = reads().scale(1).each([](at_t at) { SpawnFireBurst(at.P, at.S); });
  // Impacts, knives and shots.
  table[60] = reads().each([](at_t at) { SpawnSkillHitSmoke(at.P, 15.0f); });
  table[61] = reads().dir(0).each([](at_t at) { SpawnRockThrust(at.P, 15.0f, at.D); });
  // The last argument is true here and false in code 110, which also adds a drain.
  table[62] = reads().time().from().each([](at_t at) { SpawnHeavyImpact(at.O, at.P, at.t, true); });
  table[63] = reads().time().from().each([](at_t at) { SpawnReppa(at.O, at.P, at.t); });
  table[64] = reads().each([](at_t at) {
    SpawnKnifeSkillHit(at.P, 7.0f, 0);
    PlaySe("sb022");
  });
  table[65] = reads().each([](at_t at) { SpawnKnifeSkill(false, 0.03, at.P, 16, 8.0f); });
  table[66] = reads().each([](at_t at) { SpawnGodPowerGlow(at.P); });
  // The middle point of the path is `M()`, with no height added: from (0, 0, 0) to (10, 0, 4) it
  // is (5, 0, 2).
  table[67] = reads().time().from().size(1.5f).each(
      [](at_t at) { SpawnEffect<efEffect::CProjectile>(1, at.O, at.M(), at.P, projectile_size * at.z, at.t); });
  table[68] =
      reads().time().from().size(1).blue().each([](at_t at) { SpawnArrowShot1(at.blue, at.t, at.O, at.P, at.z); });
  table[69] =
      reads().time().from().size(1).blue().each([](at_t at) { SpawnArrowShot2(at.blue, at.t, at.O, at.P, at.z); });
  table[70] =
      reads().time().from().size(1).blue().each([](at_t at) { SpawnArrowShot3(at.blue, at.t, at.O, at.P, at.z); });
  // Passes the origin first and the mark second, the reverse of codes 80 and 81, so the arguments
  // must not be aligned with theirs. Code 104 has the same reads and the same call.
  table[71] = reads().scale(2).from().each([](at_t at) { SpawnDrainPurpleNow(at.O, at.P, at.S); });
  // Differs from code 67 in the first argument, in the size fallback and in the apex, which
  // `Up(at.h)` raises above the midpoint by 30 unless the step gives a "height".
  table[72] = reads().time().from().height(30).size(1).each([](at_t at) {
    SpawnEffect<efEffect::CProjectile>(2, at.O, at.M() + efEffect::Up(at.h), at.P, projectile_size * at.z, at.t);
  });
  // With the fallback height of 0 the midpoint is not raised, so the arrow flies straight unless
  // the step gives a "height". Code 76 uses a wider beam and the next impact level.
  table[73] = reads().time().from().height(0).size(1).each([](at_t at) { looks::arc_arrow(at, 0.2f, 1); });
  table[74] = reads().time().from().height(0).size(1).each([](at_t at) { looks::arc_arrow(at, 0.3f, 2); });
  table[75] =
      reads().time().from().height(0).size(1).each([](at_t at) { SpawnLobArrow(at.O, at.P, at.h, at.z, at.t); });
  table[76] = reads().each([](at_t at) { SpawnExplosionRings(at.P, 10.0f, 0); });
  table[77] = reads().time().from().each([](at_t at) { SpawnFireball(at.O, at.P, at.t, true); });
  table[78] = reads().time().from().each([](at_t at) { SpawnFireball(at.O, at.P, at.t, false); });
  table[79] = reads().scale(1).each([](at_t at) { SpawnHeart(at.P, at.S); });
  // Drains flow from the mark to the origin.
  table[80] = reads().scale(1).from().each([](at_t at) { SpawnDrainBlue(at.P, at.O, at.S, 0); });
  table[81] = reads().scale(1).from().each([](at_t at) { SpawnDrainPurple(at.P, at.O, at.S, 0); });
  table[82] = reads().scale(8).each([](at_t at) { SpawnRisingBallDisc(at.P, 0xC8643296, at.S); });
  table[83] = reads().scale(8).each([](at_t at) { SpawnImpactGrid(at.P, at.S); });
  table[84] = reads().scale(3).sound().each(upper<0xC8000000>);
  // Shares its colour with code 84 and differs in the slot alone; it is the one row that replaces
  // the default `Slot::Additive`.
  table[85] = reads().scale(3).sound().each(upper<0xC8000000, Slot::Blended>);
  table[86] = reads().each([](at_t at) { SpawnStarBurst(at.P); });
  table[87] = reads().each([](at_t at) { SpawnStormCrash(at.P); });
  table[88] = reads().scale(3).height(6).each([](at_t at) { SpawnHealAndCure(at.P, at.S, at.h); });
  table[89] = reads().scale(9).dir(0).each([](at_t at) { SpawnThrustAt(at.P, at.S, at.D, 0); });
  table[90] = reads().scale(3).height(6).each([](at_t at) { healing(at, 0xC8C86496, 0.9f, 0, 0.0f); });
  // Joins codes 29 and 80 under one scale. The fallback is 1, as the drain expects, and 3 * S
  // brings the poison to the 3 that code 29 has by default.
  table[91] = reads().scale(1).from().each([](at_t at) {
    SpawnPoisonGreen(at.P, 3 * at.S);
    SpawnDrainBlue(at.P, at.O, at.S, 0);
  });
  // Webs, curses, breaths and the remaining hits.
  table[92] = reads().scale(6).each([](at_t at) { SpawnSpiderWebs(at.P, at.S); });
  table[93] = reads().scale(3).each([](at_t at) { SpawnCurse(at.P, at.S); });
  table[94] = reads().each([](at_t at) { SpawnEffect<efEffect::CMorningShot>(3.0f, at.P); });
  table[95] = reads().scale(5).from().time().each(breath<SpawnFireBreathOrange>);
  table[96] = reads().scale(5).from().time().each(breath<SpawnFireBreathBlue>);
  table[97] = reads().scale(5).from().time().each(breath<SpawnFireBreathYellow>);
  table[98] = reads().scale(5).from().time().each(breath<SpawnFireBreathGreen>);
  table[99] = reads().scale(1).each([](at_t at) { SpawnAscension(at.P, at.S); });
  table[100] = reads().each([](at_t at) { SpawnIceTower(at.P); });
  // The one row that reads its angle in degrees: `knife_angle` takes degrees, applies the mark's
  // direction and returns the radians that the effect gets. With plain `angle()` the value would
  // arrive in radians and be converted twice.
  table[101] = reads().scale(1).dir(0).angle_degrees().each(
      [](at_t at) { SpawnKnifeSkillHit(at.P, at.S, looks::knife_angle(at.A, at.D)); });
  table[102] = reads().scale(1).each([](at_t at) { SpawnIcePillars(at.P, at.S); });
  table[103] = reads().scale(1).each([](at_t at) { SpawnConvergingRings(at.P, at.S); });
  table[104] = reads().scale(2).from().each([](at_t at) { SpawnDrainPurpleNow(at.O, at.P, at.S); });
  // Uses `colorex`, a full ARGB value that falls back to opaque white. The `color` of codes 5, 6
  // and 111 is a separate parameter and lands in `at.E`.
  table[105] = reads().scale(1).colorex().each([](at_t at) { SpawnStarGleam(at.P, at.c, at.S); });
  table[106] = reads().scale(1).dir(0).each([](at_t at) { SpawnThrustHitBlue(at.P, at.S, at.D); });
  table[107] = reads().scale(1).dir(0).each([](at_t at) { SpawnThrustHitRed(at.P, at.S, at.D); });
  table[108] = reads().scale(1).each([](at_t at) { SpawnShearBlast(at.P, at.S); });
  table[109] = reads().each([](at_t at) { SpawnKnifeSkill(true, 0.03, at.P, 24, 8.0f); });
  // The impact is given origin then mark, the drain mark then origin. The drain's last argument is
  // the step's time, where codes 81 and 91 pass 0.
  table[110] = reads().time().from().each([](at_t at) {
    SpawnHeavyImpact(at.O, at.P, at.t, false);
    SpawnDrainPurple(at.P, at.O, 1.0f, at.t);
  });
  table[111] = reads().scale(1).color().time().each([](at_t at) {
    // The casts are required, because braces do not allow narrowing from `int32_t` or `double` to
    // `float`. "color" serves as the element here, and without "time" the duration is 0.
    SpawnAriaByElement(
        {.position = at.P, .size = at.S, .element = static_cast<float>(at.E), .duration = static_cast<float>(at.t)});
  });
  table[112] = reads().scale(10).time().from().each([](at_t at) { SpawnByako(at.O, at.P, at.S, at.t); });
  table[113] = reads().scale(1).each([](at_t at) { SpawnKnifeSkillHitHeavy(at.P, at.S); });
  table[114] = reads().scale(3).height(6).each([](at_t at) { SpawnHealingRain(at.P, at.S, at.h); });
  table[115] = reads().scale(3).each([](at_t at) { SpawnDownerCrosses(at.P, at.S); });
  table[116] = reads().scale(3).each([](at_t at) { SpawnKillHitThunder(at.P, at.S); });
  table[117] = reads().scale(3).each([](at_t at) { SpawnPoisonCloudImpact(at.P, at.S); });
  table[118] = reads().scale(6).each([](at_t at) { SpawnSpiderWebBind(at.P, at.S); });
  table[119] = reads().scale(3).each([](at_t at) { SpawnCurseLarge(at.P, at.S); });
  table[120] = reads().scale(6).each([](at_t at) { SpawnBlastWaves(at.P, at.S); });
  table[121] = reads().scale(3).each([](at_t at) { SpawnShearHit(at.P, at.S); });
  table[122] = reads().scale(3).height(6).each([](at_t at) { SpawnSakuraHeal(at.P, at.S, at.h); });
  table[123] = reads().scale(12).height(9).each([](at_t at) { SpawnSakuraAreaHeal(at.P, at.S, at.h); });
  table[124] = reads().scale(1).each([](at_t at) { SpawnKnifeSkillHitBurst(at.P, at.S); });
  return table;
}();

}  // namespace

// The table has static storage, so callers may keep the reference for as long as the program runs.
const effect_handler_table_t& effect_handler_table() { return handlers; }

}  // namespace velmo::battle
