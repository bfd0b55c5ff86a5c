/*
 * Places one streak on a disc across the heading and lets it drift a quarter further from the axis
 * as it flies.
 */
#include "effect/battle/basic/speed_line.h"

#include "effect/kit/kit.h"
#include "effect/particle/primitive.h"

using namespace efEffect;

Particle SpawnSpeedLine(Vector3 centre, Vector3 heading, uint32_t color, float radius, float size, Slot slot,
                        double lifetime) {
  constexpr float widening = 1.25f;
  // The random circle lies on the ground, and the orientation stands it across the heading.
  const Vector3 offset = transform_normal(RandomOnCircle(Between(0.7f, 0.9f) * radius), Orientation(0, heading, true));
  const Vector3 end = centre + offset * widening + heading * (Between(2, 3) * size);
  const Vector2 extent = Vector2{Between(0.02f, 0.06f), Between(0.8f, 1.6f)} * size;
  return Streak("effect06", slot, lifetime, centre + offset, end)
      .size(extent.x, extent.y)
      .color(FadeAlpha(color | argb::alpha_mask, Between(0.6f, 1)))
      .fade(0.2f, 0.8f);
}
