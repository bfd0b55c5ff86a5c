/*
 * Makes the effects of each kind through a table of plain functions that is indexed by the kind
 * itself. A function gets a finished point, the kind's record and the reference's argument, spawns
 * its effects there and keeps nothing afterwards. Where kinds differ only in a colour, a digit row
 * or a label, one template serves them, since the table's signature has no room for such a
 * parameter.
 */
#include "battle/staging/immediate/immediate_kinds.h"

#include <cstdlib>

#include "effect/battle/basic/popup.h"
#include "effect/battle/basic/sparks.h"
#include "effect/battle/elements/blasts.h"
#include "effect/battle/hits/blood.h"
#include "effect/battle/hits/kill_hit.h"
#include "effect/battle/status/casting.h"
#include "effect/battle/status/combo.h"
#include "effect/battle/status/curse.h"
#include "effect/battle/status/downer.h"
#include "effect/battle/status/green_upper.h"
#include "effect/battle/status/healing.h"
#include "effect/battle/status/poison.h"
#include "effect/battle/status/revival.h"
#include "effect/battle/status/rising_lights.h"
#include "effect/battle/status/upper.h"
#include "effect/list/effect.h"
#include "effect/sound/play_se.h"

namespace velmo::battle {
namespace {

using math::Vector3;
using rec_t = const singly_rec_t&;

// The look of a kind in a few words: colours are ARGB, `s` the kind's scale, `a` the reference's argument.

constexpr float downer_height = 3.0f;
// This height and the next are handed over as they stand; the record's scale does not stretch
// them.
constexpr float healing_height = 6.0f;
constexpr float area_healing_height = 9.0f;
/// Above this scale the ember burst is loud enough for a second sound.
constexpr float quiet_ember_scale = 3.0f;

template <uint32_t Colour>
void downer(Vector3 p, unit::unit_t*, rec_t rec, int32_t) {
  // The scale is raised by 1 here, unlike in the other kinds: a record of 2 passes 3, and a record
  // of 0 still passes 1.
  SpawnEffect<efEffect::CDowner>(downer_height, rec.scale + 1, p, Colour);
}

template <uint32_t Colour>
void upper(Vector3 p, unit::unit_t*, rec_t rec, int32_t) {
  SpawnEffect<efEffect::CUpper>(rec.scale, p, Colour, 1.0f, true, Slot::Additive);
}

/// A healing spiral; `ring` is the ring's size as a multiple of the scale.
void healing(Vector3 p, rec_t rec, uint32_t colour, float scale, int sustain_ticks, float ring) {
  // The ring grows with the record: kind 10 gives 3.6, so a record scale of 2 passes 7.2. The
  // other callers give 0 and so pass no ring size at any finite scale.
  SpawnEffect<efEffect::CHealing>(rec.scale, healing_height, p, scale, colour, sustain_ticks, ring * rec.scale);
}

/// A number over the unit in one of the rows of the digit sheet; a negative one is emphasised.
template <int Row>
void number(Vector3 p, unit::unit_t*, rec_t, int32_t a) {
  // Widened before the absolute value is taken, because the magnitude of the lowest 32-bit number
  // does not fit in 32 bits. An argument of -120 passes 120 with the last flag set, and 0 passes
  // without it.
  SpawnEffect<efEffect::CPopup>(p, static_cast<int>(std::abs(static_cast<int64_t>(a))), Row, a < 0);
}

// A fixed pop-up without a number. Both the record and the argument are ignored, so the table's
// scale has no influence on it.
template <int Kind>
void label(Vector3 p, unit::unit_t*, rec_t, int32_t) {
  SpawnEffect<efEffect::CPopup>(p, Kind);
}

void embers(Vector3 p, unit::unit_t*, rec_t rec, int32_t) {
  PlaySe("ef073");
  // Written as a negated comparison so that a NaN scale also plays the second sound. A scale of
  // exactly 3 plays one sound, 3.5 plays both.
  if (!(rec.scale <= quiet_ember_scale)) PlaySe("ef072");
  SpawnEmberBurst(p, rec.scale);
}

// The green cloud of kind 17 with a sparkle and a sound added, so a change to SpawnPoisonGreen
// shows in both kinds.
void poison_sparkle(Vector3 p, unit::unit_t*, rec_t rec, int32_t) {
  SpawnPoisonGreen(p, rec.scale);
  // The sparkle has 0.6 of the record's scale, 1.2 for a record of 2, and its alpha of 0x78 makes
  // it a little less than half opaque.
  SpawnSparkle(p, 0x7832C832, 0.6f * rec.scale, 0);
  PlaySe("ef098");
}

// The position alone decides the kind; the numbers in the comments are not checked. An entry put
// in or taken out in the middle shifts all later kinds away from their records, from the named
// constants and from the condition visuals. An entry missing at the end would leave a null
// pointer, which install_effect would call, since it checks only the range and the record.
constexpr immediate_effects_t kinds = {
    nullptr,
    /* 1 */ downer<0xC8643296>,
    /* 2 */ [](Vector3 p, unit::unit_t*, rec_t rec, int32_t a) { SpawnElementCombo(p, a, rec.scale); },
    /* 3 */ [](Vector3 p, unit::unit_t*, rec_t, int32_t a) { SpawnConcentrateRings(p, a); },
    /* 4 */ [](Vector3 p, unit::unit_t*, rec_t rec, int32_t) { SpawnComboRed(p, true, rec.scale); },
    /* 5 */ [](Vector3 p, unit::unit_t*, rec_t rec, int32_t) { SpawnComboBlue(p, true, rec.scale); },
    /* 6 */ [](Vector3 p, unit::unit_t*, rec_t rec, int32_t) { SpawnMagicSquare(p, rec.scale); },
    /* 7 */ [](Vector3 p, unit::unit_t*, rec_t rec, int32_t) { SpawnComboOrange(p, rec.scale); },
    /* 8 */ [](Vector3 p, unit::unit_t*, rec_t rec, int32_t) { healing(p, rec, 0xC86464C8, 0.9f, 0, 0.0f); },
    /* 9 */ [](Vector3 p, unit::unit_t*, rec_t rec, int32_t) { healing(p, rec, 0xC86464C8, 1.0f, 4, 0.0f); },
    /* 10 */ [](Vector3 p, unit::unit_t*, rec_t rec, int32_t) { healing(p, rec, 0xC86464C8, 1.0f, 6, 3.6f); },
    /* 11 */
    [](Vector3 p, unit::unit_t*, rec_t rec, int32_t) {
      // The last argument follows the record at 1.2 times its scale, 2.4 for a record of 2, while
      // the height stays at 9.
      SpawnEffect<efEffect::CAreaHealing>(rec.scale, area_healing_height, p, 1.0f, 1.2f * rec.scale);
    },
    /* 12 */ [](Vector3 p, unit::unit_t*, rec_t rec, int32_t) { healing(p, rec, 0xC8A050F0, 0.9f, 0, 0.0f); },
    /* 13 */ [](Vector3 p, unit::unit_t*, rec_t rec, int32_t) { SpawnEffect<efEffect::CRevival>(rec.scale, p); },
    /* 14 */ [](Vector3 p, unit::unit_t*, rec_t rec, int32_t) { SpawnBloodSplash(p, rec.scale / 3); },
    /* 15 */
    [](Vector3 p, unit::unit_t*, rec_t rec, int32_t) { SpawnEffect<efEffect::CCureBadStatus>(rec.scale, p, 1.0f); },
    /* 16 */ [](Vector3 p, unit::unit_t*, rec_t rec, int32_t) { SpawnCureBadStatus(p, rec.scale); },
    /* 17 */ [](Vector3 p, unit::unit_t*, rec_t rec, int32_t) { SpawnPoisonGreen(p, rec.scale); },
    /* 18 */ poison_sparkle,
    /* 19 */ [](Vector3 p, unit::unit_t*, rec_t rec, int32_t) { SpawnPoisonPink(p, rec.scale); },
    /* 20 */ [](Vector3 p, unit::unit_t*, rec_t rec, int32_t) { SpawnWhirlwind(p, rec.scale); },
    /* 21 */ [](Vector3 p, unit::unit_t*, rec_t rec, int32_t) { SpawnThunderBallHit(p, rec.scale); },
    /* 22 */
    [](Vector3 p, unit::unit_t*, rec_t rec, int32_t) { SpawnEffect<efEffect::CBatFailItem>(rec.scale / 3, 0.8f, p); },
    /* 23 */ downer<0xC8969632>,
    /* 24 */ downer<0xC8C83232>,
    /* 25 */ downer<0xC8C86432>,
    /* 26 */ upper<0xC8C85032>,
    /* 27 */ upper<0xC8C83232>,
    /* 28 */ upper<0xC8643296>,
    /* 29 */ upper<0xC83232C8>,
    /* 30 */ upper<0xC8FFFFFF>,
    /* 31 */ [](Vector3 p, unit::unit_t*, rec_t, int32_t) { SpawnSmokeBlast(p); },
    /* 32 */ embers,
    /* 33 */ label<efEffect::CPopup::miss>,
    /* 34 */ label<efEffect::CPopup::level_up>,
    /* 35 */ number<0>,
    /* 36 */ number<2>,
    /* 37 */ number<1>,
    /* 38 */ number<3>,
    /* 39 */ number<4>,
    /* 40 */ [](Vector3 p, unit::unit_t*, rec_t rec, int32_t) { SpawnRisingBallDisc(p, 0xC8969632, rec.scale); },
    /* 41 */ [](Vector3 p, unit::unit_t*, rec_t rec, int32_t) { SpawnGreenUpper(p, rec.scale); },
    /* 42 */ [](Vector3 p, unit::unit_t*, rec_t rec, int32_t) { SpawnGreenUpperTriple(p, rec.scale); },
};

}  // namespace

// The table is a constant with static lifetime, so the reference stays valid. Callers must rule
// out kind 0 first, because its entry is null.
const immediate_effects_t& immediate_effects() { return kinds; }

}  // namespace velmo::battle
