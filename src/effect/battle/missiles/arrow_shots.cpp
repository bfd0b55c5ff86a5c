/*
 * Turns a few presets into arrows with a flash where they start, and builds a lobbed arrow that
 * bursts instead. The straight shots share SpawnShot and differ only in their Strength, which it
 * turns into the arrow's settings and the flash's measures.
 */
#include "effect/battle/missiles/arrow_shots.h"

#include "effect/battle/basic/rings.h"
#include "effect/battle/missiles/arrow.h"
#include "effect/kit/kit.h"

using namespace efEffect;

namespace {

struct Strength {
  int level;
  float beam_width, wind_width;  ///< Factors on the arrow's size.
  float muzzle_size, ring_size;  ///< In world units.
};

void SpawnMuzzleFlash(const Strength& strength, uint32_t color, Vector3 position, Vector3 heading) {
  // The four rings share one spot and size, and only their random turns keep them from coinciding.
  for (int i = 0; i < 4; ++i) {
    SpawnRing(color, Slot::Additive, 0.2, "hit1", position, strength.muzzle_size).rotation(RandomTurn());
  }
  for (const double delay : {0.0, 0.08}) {
    SpawnPlaneRing(color, heading, 0.4, "circle_11", position, strength.ring_size).delay(delay);
  }
  SpawnPlaneRing(0x64FFFFFF, heading, 0.4, "circle_04", position, 2 * strength.ring_size);
}

void SpawnShot(const Strength& strength, bool magic, double duration, Vector3 from, Vector3 to, float size) {
  // The middle point lies halfway between the ends, which makes the path straight. The impact
  // level stays 0, so nothing bursts at the target.
  SpawnEffect<CArrow>(CArrow::Settings{.path = {from, Midway(from, to), to},
                                       .size = size,
                                       .beamWidth = strength.beam_width * size,
                                       .windWidth = strength.wind_width * size,
                                       .level = strength.level,
                                       .magic = magic,
                                       .duration = duration});
  SpawnMuzzleFlash(strength, magic ? 0x646464C8 : 0x64C86432, from, normalize(to - from));
}

}  // namespace

// Its wind width of 0 keeps the speed lines off, though it has a beam.
void SpawnArrowShot1(bool magic, double duration, Vector3 from, Vector3 to, float size) {
  constexpr Strength light{.level = 1, .beam_width = 0.7f, .wind_width = 0, .muzzle_size = 4, .ring_size = 10};
  SpawnShot(light, magic, duration, from, to, size);
}

void SpawnArrowShot2(bool magic, double duration, Vector3 from, Vector3 to, float size) {
  constexpr Strength strong{.level = 2, .beam_width = 0.7f, .wind_width = 4, .muzzle_size = 6, .ring_size = 15};
  SpawnShot(strong, magic, duration, from, to, size);
}

// Level 3 is what adds the cones to the speed lines. The beam is three times as wide as in the
// weaker shots.
void SpawnArrowShot3(bool magic, double duration, Vector3 from, Vector3 to, float size) {
  constexpr Strength mighty{.level = 3, .beam_width = 2.1f, .wind_width = 6, .muzzle_size = 8, .ring_size = 20};
  SpawnShot(mighty, magic, duration, from, to, size);
}

// The level is left at 0 on purpose: the arrow bursts only at that level, and a higher one would
// silence the impact asked for here. It also means no sparkles along the way.
void SpawnLobArrow(Vector3 from, Vector3 to, float arc_height, float size, double duration) {
  SpawnEffect<CArrow>(CArrow::Settings{.path = {from, Midway(from, to) + Up(arc_height), to},
                                       .size = size,
                                       .beamWidth = 0.4f * size,
                                       .windWidth = 3 * size,
                                       .impactLevel = 3,
                                       .duration = duration});
}
