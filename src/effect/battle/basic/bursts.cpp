/*
 * Builds the parts of a burst from short-lived rings and quads that are all spawned at once, and
 * spreads them over time by their delays alone.
 */
#include "effect/battle/basic/bursts.h"

#include "effect/battle/basic/rings.h"
#include "effect/kit/kit.h"

using namespace efEffect;

void SpawnRipple(const Ripple& ripple, int count, Vector3 position, float size) {
  for (int i = 0; i < count; ++i) {
    SpawnRing(ripple.color, ripple.slot, ripple.lifetime, ripple.texture, position, ripple.scale * size)
        .delay(ripple.interval * i);
  }
}

void SpawnSparkBall(Vector3 position, uint32_t color, float reach) {
  for (int i = 0; i < 32; ++i) {
    // One offset sets both ends of the path, so a mote flies straight outwards, from half to nine
    // tenths of its random distance.
    const Vector3 offset = RandomInBall(reach);
    Quad("ball_02", Slot::Additive, 0.4)
        .at(position + offset * 0.5f)
        .size(Between(0.15f, 1.2f) / 2)
        .color(color)
        .move_to(position + offset * 0.9f)
        .swell(2, EaseSqrt)
        .fade(0.1f, 0.7f)
        .delay(SecondsBelow(0, 0.2))
        .on_top();
  }
}

// Starts with no width and a height of a twentieth of the length times the thickness, so 10 and 1
// give 0.5, then trades height for width. The particle is returned so that the caller can adjust
// it further.
Particle SpawnCutStroke(Vector3 position, uint32_t color, float length, float thickness, float rotation) {
  return Quad("ball_03", Slot::Additive, 0.2)
      .at(position)
      .size(0, length / 20 * thickness)
      .rotation(rotation)
      .color(color)
      .grow({length, 0})
      .fade(0.1f, 0.7f)
      .on_top();
}

void SpawnHitSprites(Vector3 position, uint32_t color, float size, double delay) {
  for (int i = 0; i < 2; ++i) {
    Quad("hit1", Slot::Additive, 0.2)
        .at(position)
        .color(color)
        .grow(size, EaseSqrt)
        .fade(0, 0.7f)
        .on_top()
        .delay(delay + 0.05 * i);
  }
}
