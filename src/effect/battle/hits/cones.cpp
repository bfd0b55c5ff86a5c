/*
 * Two additive ring models for a piercing blow, both set along its direction and animated through
 * their scale, in which y is the length and x and z the width. One opens sideways, the other
 * shoots forward.
 */
#include "effect/battle/hits/cones.h"

#include "effect/kit/kit.h"

using namespace efEffect;

Model SpawnRayCone(Vector3 position, Vector3 direction, const RingShape& shape, float radius, float height,
                   double lifetime) {
  // The scale starts at {0, height, 0}, so only the width grows and the length stays.
  return RingModel("effect06", Slot::Additive, lifetime, shape)
      .at(position)
      .along(direction)
      .scale(Up(height))
      .grow({radius, height, radius}, EaseSqrt);
}

Model SpawnStreakCylinder(Vector3 position, Vector3 direction, uint32_t far_color, uint32_t foot_color, float radius,
                          float length, double lifetime) {
  // The width shrinks to 0 while the length grows from 0. The alpha of both colours passed in is
  // replaced, so only their hue matters.
  return RingModel("effect01", Slot::Additive, lifetime, {1, 16, 1})
      .at(position)
      .along(direction)
      .rotation(RandomTurn())
      .colors(with_alpha(far_color, 50), with_alpha(foot_color, 100))
      .gradient(with_alpha(far_color, 0), with_alpha(foot_color, 0))
      .scale({radius, 0, radius})
      .grow(Up(length), EaseSqrt)
      .uv({0, 0, 3, 0.8f})
      .uv_to(whole_texture, EaseSqrt)
      .fade(0.3f, 0.6f);
}
