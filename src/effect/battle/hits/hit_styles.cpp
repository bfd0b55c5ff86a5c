/*
 * Puts together the light of a hit from shared flashes, sparks, streaks and rings, each style in
 * one call and without state. The blue and red impacts share `SpawnImpact` and differ only in
 * their `ImpactStyle`; the other styles call the building blocks directly. Sounds are not
 * requested here.
 */
#include "effect/battle/hits/hit_styles.h"

#include "effect/battle/basic/flashes.h"
#include "effect/battle/basic/sparks.h"
#include "effect/battle/basic/streaks.h"
#include "effect/kit/kit.h"

using namespace efEffect;

namespace {

// The constants below fill this by position, so a new or moved field must be matched in both.
// Colours are written as alpha, red, green, blue.
struct ImpactStyle {
  uint32_t cut, glow;
  float cut_scale;
  uint32_t sparks, streaks, rings;
};

constexpr ImpactStyle blue_impact{0x8C5A5AE6, 0xC85A5AE6, 1.0f, 0x8C6464C8, 0xF03232C8, 0xC85A5AE6};
constexpr ImpactStyle red_impact{0xA0C85032, 0xDCC85032, 1.2f, 0x8CC86432, 0xF0C85032, 0xDCC85032};

void SpawnImpact(const ImpactStyle& style, Vector3 position, float size, float angle) {
  // Only the cut takes the angle and `cut_scale`, which makes the red cut 1.2 times as large; the
  // rest is the same at any angle.
  SpawnHitFlash(position, style.cut, style.glow, size, angle, style.cut_scale, 0);
  SpawnSparkBurst(position, style.sparks, 0.15f, 1.1f * size, 8, 0.6, 0);
  SpawnStreaksVertical(position, style.streaks, 1.2f * size, 12, 0.5f, 0.8, 0);
  SpawnRingBurst(position, style.rings, size, 2, 1.0f, 0);
}

}  // namespace

void SpawnHitStyle1(Vector3 position, float size) {
  // Half as large again as the fountain of style 2, which has streaks besides.
  SpawnSparkFountain(position, 1.5f * size);
  SpawnRingBurst(position, 0xF0C85032, size, 1, 1.4f, 0);
}

void SpawnHitStyle2(Vector3 position, float size) {
  SpawnSparkFountain(position, size);
  SpawnRingBurst(position, 0xF0C83232, size, 2, 1.4f, 0);
  SpawnStreaksVertical(position, 0xF0C83232, 1.2f * size, 12, 1.0f, 0.8, 0);
}

void SpawnImpactBlue(Vector3 position, float size, float angle) { SpawnImpact(blue_impact, position, size, angle); }

void SpawnImpactRed(Vector3 position, float size, float angle) { SpawnImpact(red_impact, position, size, angle); }

void SpawnHitStyle7(Vector3 position, float size) {
  SpawnHitStreaks(position, 0xC8C83232, 0.15f, 1.4f * size, 0.6, 0);
  // Both flashes have the same place, colours and 0.2 s, and differ only in size, so they overlap.
  // The streaks outlast them at 0.6 s.
  SpawnFlash(position, 0x00C86432, 0x00C83232, 1.5f * size, 0.2, 0);
  SpawnFlash(position, 0x00C86432, 0x00C83232, 2 * size, 0.2, 0);
  SpawnRingBurst(position, 0xF0C85032, size, 1, 1.0f, 0);
}

void SpawnHitStyle8(Vector3 position, float size) {
  SpawnHitSpray(position, size);
  SpawnRingBurst(position, 0xF0C85032, size, 2, 1.0f, 0);
}
