/*
 * Throws a bolt and, if wanted, two sparks from one centre at each tick, until a number of ticks
 * set by the duration is reached. The bolts and sparks are effects of their own and live on after
 * the ball has ended.
 */
#include "effect/lightning/thunder_ball.h"

#include "effect/kit/kit.h"
#include "effect/lightning/thunder.h"

using namespace efEffect;

CThunderBall::CThunderBall(Vector3 position, bool blue, double duration, float size, float thickness)
    : pos_(position), blue_(blue), duration_(duration), size_(size), jitterFactor_(thickness), unit_(size / 18) {}

bool CThunderBall::Update(double dt) {
  constexpr double bolts_a_second = 35;
  for (Tick tick : Every(0.015, dt)) {
    ThrowBolt(time - dt + 0.03 * tick.index);
    if (sparks) {
      ThrowSpark();
      ThrowSpark();
    }
    // Counts ticks, not time: a duration of 2 ends at the 70th, after about 70 * 0.015 = 1.05
    // seconds. The check follows the throw, so even a tiny duration gives one bolt.
    if (++ticks_ >= math::truncate<int64_t>(duration_ * bolts_a_second)) return false;
  }
  return true;
}

void CThunderBall::ThrowBolt(double moment) const {
  const float width = Between(0.6f, 1) * unit_ * jitterFactor_;
  const float jitter = Between(1.8f, 2.2f) * unit_;
  const int segments = 5 + RandomIndex(4);
  // With a size of 36 the unit is 2, so an easing factor of 1 gives a reach of 36 * 2 = 72.
  const Vector3 end = pos_ + RandomDirection() * (size_ * unit_ * EaseRoot4(moment / (duration_ / 2)));
  auto& bolt = SpawnEffect<CLightningVolt>(pos_, end, width, jitter, segments, 0.7);
  bolt.capped = true;
  bolt.zEnable = false;
  // Set before the bolt's first update, which would otherwise pick the default texture.
  if (!blue_) bolt.texture = LoadEffectTexture("thunder_04");
}

void CThunderBall::ThrowSpark() const {
  const double lifetime = Seconds(0.5, 0.8);
  const float size = Between(0.8f, 2.4f) * unit_;
  const float distance = Between(1, 17) * unit_;
  Quad("ball_02", Slot::Additive, lifetime)
      .at(pos_)
      .size(size)
      .color(blue_ ? 0xFF6464C8 : 0xFFC86432)
      .move_by(RandomDirection() * distance, EaseSqrt)
      .fade(0, 1, EaseFlicker)
      .on_top();
}
