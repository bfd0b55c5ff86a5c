/*
 * Spawns a ray at each tick of the interval until the duration is over. A ray is one quad with a
 * random turn, tint, size and texture, whose length grows from nothing or shrinks to it.
 */
#include "effect/battle/basic/concentrate.h"

#include "effect/kit/kit.h"

namespace efEffect {

bool CConcentrate::Update(double dt) {
  for (Tick tick : Every(interval_, dt)) EmitRay();
  // Tested after the ticks, so the update that passes the duration still emits the rays due in it.
  return time < duration_;
}

void CConcentrate::EmitRay() const {
  // The draws come in this order, so that one seed gives one picture.
  const double lifetime = Between(0.5f, 0.9f);
  const float rotation = RandomTurn();
  const uint32_t color = RandomlyFaded(color_, 200, 255);
  const float anchor_y = Between(1.1f, 1.8f);
  const float width = Between(0.5f, 1) * width_;
  if (inward) {
    const float length = Between(0.5f, 1) * length_;
    const Particle ray = Quad(CoinFlip() ? "ball_03" : "ball_05", slot_, lifetime);
    ray.at(position_).rotation(rotation).color(color).anchor(0, anchor_y).on_top();
    ray.size(width, length).grow({Between(0, width), 0}, EaseCube).fade(0.4f, 1);
  } else {
    // Drawn before the texture and the length, whereas the other branch draws its end width last.
    // Merging the two would change the picture a seed gives.
    const float width_at_point = Between(0, width);
    const Particle ray = Quad(CoinFlip() ? "ball_03" : "ball_05", slot_, lifetime);
    const float length = Between(0.5f, 1) * length_;
    ray.at(position_).rotation(rotation).color(color).anchor(0, anchor_y).on_top();
    ray.size(width_at_point, 0).grow({width, length}, EaseSqrt).fade(0, 0.6f);
  }
}

}  // namespace efEffect
