/*
 * Bursts four balls of fire at each tick, in random directions, at a distance taken from the
 * moment of the tick. The blast sprite stands apart from the emitter and plays one sheet in two
 * layers.
 */
#include "effect/battle/basic/explode.h"

#include <cmath>

#include "effect/kit/kit.h"

using namespace efEffect;

bool CExplode::Update(double dt) {
  constexpr int fragments_a_tick = 4;
  // Ends the effect without a ball, and keeps RandomDistance from dividing by zero.
  if (settings_.duration == 0) return false;
  for (Tick tick : Every(settings_.sphere ? 0.05 : 0.1, dt)) {
    for (int i = 0; i < fragments_a_tick; ++i) EmitExplodeFragment(RandomDistance(tick.time));
    emitted_ = true;
  }
  // Waits for the first tick even past the duration, so that a very short explosion still shows
  // its balls.
  return !emitted_ || time < settings_.duration;
}

float CExplode::RandomDistance(double moment) const {
  const float start = settings_.start_radius, end = settings_.end_radius;
  // The square root spreads the balls evenly over a disc: a quarter of them land within half the
  // radius.
  if (end == filled) return std::sqrt(RandFloatClosed()) * start;
  // Halfway from radius 1 to 4 the distance is 2.5, which the random factor spreads over 2 to 3.
  return (start + (end - start) * static_cast<float>(moment / settings_.duration)) * Between(1.2f, 0.8f);
}

void CExplode::EmitExplodeFragment(float distance) const {
  const Vector3 direction = settings_.sphere ? RandomDirection() : RandomOnCircle();
  Quad("explo_00", Slot::Additive, Between(0.6f, 0.9f))
      .at(settings_.position + direction * distance)
      .rotation(RandomTurn())
      .color(RandomlyFaded(settings_.color, 100, 200))
      .drift(Up(Between(0, 0.4f) * settings_.size))
      .grow(Between(0.7f, 1.4f) * settings_.size, EaseRoot4)
      .fade(0, 0.6f)
      .masks(settings_.masks)
      .depth_test(settings_.depth_test);
}

void SpawnBlastSprite(Vector3 position, float size, double lifetime, double start_time) {
  const auto layer = [&](Slot slot) {
    return Sheet("explo_16", slot, lifetime, {.duration = lifetime})
        .at(position)
        .size(size)
        .color(0xA0FFFFFF)
        .delay(-start_time)
        .on_top();
  };
  layer(Slot::Blended).fade(0.2f, 0.7f);
  layer(Slot::Additive).fade(0, 0.5f);
}
