/*
 * Draws knife hits as repeated cuts amid sparks, ripples and streaks. The burst hit adds to the
 * heavy one, and the heavy and the plain hit both go through SpawnKnifeSlash, which starts the
 * CKnifeSkill emitter. SpawnKnifeSkill starts that emitter itself, once for each slash of its
 * series.
 */
#include "effect/battle/hits/knife.h"

#include "effect/battle/basic/bursts.h"
#include "effect/battle/basic/concentrate.h"
#include "effect/battle/basic/rings.h"
#include "effect/battle/basic/sparks.h"
#include "effect/battle/basic/streaks.h"
#include "effect/kit/kit.h"

using namespace efEffect;

namespace {

constexpr float cut_length = 7.5f;  ///< In sizes of the hit.

}  // namespace

bool CKnifeSkill::Update(double dt) {
  constexpr int cut_count = 3;
  for (Tick tick : Every(0.04, dt)) {
    SpawnCutStroke(position_, color_, length_, thickness_, angle_);
    // The count ends the emitter, not the clock, so a slow frame neither loses cuts nor adds any.
    if (++count_ == cut_count) return false;
  }
  return true;
}

CKnifeSkill& SpawnKnifeSlash(Vector3 position, uint32_t color, float size, float length, float angle) {
  SpawnFireSparks(position, size);
  SpawnRipple(pink_ripple, 3, position, size);
  SpawnStreaksVertical(position, HalfAlpha(color), 1.4f * size, 24, 1, 1.2, 0);
  SpawnSparkBall(position, color, 0.8f * size);
  // Alpha is divided before it is multiplied: 0xC8 is 200, and 200 / 5 * 3 = 120, so the cuts are
  // fainter than the spark ball of the same colour. The returned reference lets a caller adjust
  // the new emitter.
  return SpawnEffect<CKnifeSkill>(length, position, with_alpha(color, argb::alpha(color) / 5 * 3), angle, 1.0f);
}

CKnifeSkill& SpawnKnifeSkillHit(Vector3 position, float size, float angle) {
  SpawnRipple(violet_ripple, 3, position, size);
  SpawnRipple(white_ripple, 2, position, size);
  PlaySounds({"se909", "ef933", "ef044", "ef703"});
  return SpawnKnifeSlash(position, 0xC86464C8, size, cut_length * size, angle);
}

void SpawnKnifeSkillHitHeavy(Vector3 position, float size) {
  SpawnRipple(violet_ripple, 6, position, size);
  SpawnRipple(dark_ripple, 6, position, size);
  SpawnRipple(white_ripple, 4, position, size);
  // Two slashes with the same place and angle double the cuts, sparks and streaks.
  for (int i = 0; i < 2; ++i) SpawnKnifeSlash(position, 0xC8643296, size, cut_length * size, -(half_pi + 0.1f));
  PlaySounds({"sb006", "se908", "se909", "ef933", "ef044", "ef703"});
}

void SpawnKnifeSkillHitBurst(Vector3 position, float size) {
  SpawnKnifeSkillHitHeavy(position, size);
  SpawnRing(0xA0F0F0F0, Slot::Darkening, 0.4, "circle_04", position, 4 * size);
  SpawnEffect<CConcentrate>(position, 0xA0000000, Slot::Blended, 0.15, 0.005, 8 * size, 0.2f);
}

void SpawnKnifeSkill(bool with_streaks, double interval, Vector3 position, int count, float size) {
  constexpr uint32_t violet = 0x786464C8;
  for (int k = 0; k < count; ++k) {
    const double delay = k * interval;
    const Vector3 point = position + RandomOnCircle(1.4f * size) + Up(0.7f * size);
    SpawnHitSprites(point, 0xA06464C8, 2 * size, delay);
    SpawnHitStreaks(point, 0xC8C86432, 0.1f, size, 1.0, delay);
    if (with_streaks) SpawnStreaksVertical(point, violet, 0.8f * size, 16, 0.7f, 0.8, delay);
    // The constructor takes no delay, so a negative clock holds the cuts back to match the
    // sprites. With an interval of 0.1, the third slash starts at -0.2.
    SpawnEffect<CKnifeSkill>(cut_length * size, point, violet, RandomTurn(), 0.7f).time = -delay;
    PlaySe("se908", 100, delay);
  }
}
