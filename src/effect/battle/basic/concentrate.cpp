#include "effect/battle/basic/concentrate.h"

#include "effect/kit/kit.h"

namespace efEffect {

bool CConcentrate::Update(double dt) {
  for (Tick tick : Every(interval_, dt)) EmitRay();
  return time < duration_;
}

void CConcentrate::EmitRay() const {
  const double lifetime = Between(0.5f, 0.9f);
  const Particle ray = Quad(CoinFlip() ? "ball_03" : "ball_05", slot_, lifetime);
  ray.at(position_)
      .rotation(RandomTurn())
      .color(RandomlyFaded(color_, 200, 255))
      .anchor(0, Between(1.1f, 1.8f))
      .on_top();

  const float width = Between(0.5f, 1) * width_;
  const float length = Between(0.5f, 1) * length_;
  const float width_at_point = Between(0, width);
  if (inward) {
    ray.size(width, length).grow({width_at_point, 0}, EaseCube).fade(0.4f, 1);
  } else {
    ray.size(width_at_point, 0).grow({width, length}, EaseSqrt).fade(0, 0.6f);
  }
}

}  // namespace efEffect
