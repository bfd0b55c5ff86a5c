/*
 * Two timed emitters that release smoke at fixed intervals until their time is up. The first moves
 * its circle of birth outward as it progresses; the second scatters trios around a point.
 */
#include "effect/battle/basic/smoke.h"

#include <algorithm>
#include <cmath>

#include "effect/battle/basic/puffs.h"
#include "effect/kit/kit.h"

namespace efEffect {

bool CSmoke::Update(double dt) {
  constexpr double duration = 0.6;
  // The last update can pass 0.6 s. Without the cap, progress would exceed 1 and EmitPuff would
  // take the root of a negative number.
  for (Tick tick : Every(interval_, dt)) EmitPuff(static_cast<float>(std::min(time, duration) / duration));
  return time < duration;
}

void CSmoke::EmitPuff(float progress) const {
  const float radius = startRadius_ + (size_ - startRadius_) * progress;
  // The speed falls from size_ at the start through 0.86 of it at progress 0.6 to 0.3 at the end.
  const float speed = (std::sqrt(1 - progress * progress) * 0.7f + 0.3f) * size_;
  const float braking = std::pow(progress, 1.5f) * 0.25f * size_;
  const float lift = std::pow(progress, 4.0f) * 0.25f * size_;

  const Vector3 outward = OnCircle(RandomTurn());
  const float full_size = Between(0.6f, 1) * (1.2f * size_ + 0.25f * radius) * puffFactor_;
  const Particle puff = Quad("smoke", Slot::Blended, Between(0.7f, 0.9f));
  puff.at(position_ + outward * radius)
      .size(Between(0.2f, 0.3f) * full_size)
      .color(FadeAlpha(color_, Between(0.8f, 1.2f)))
      .thrown(outward * speed + driftVelocity, outward * -braking + Up(lift))
      .swell(2)
      .fade(0.15f, 0.7f);
  puff->colorTrack = {LerpVec4, EaseSquare, ToChannels(color_) * Between(0.5f, 0.8f)};
}

CSmokeBall::CSmokeBall(Vector3 position, double speed) : position_(position), speed_(speed) { PlaySe("ef072"); }

bool CSmokeBall::Update(double dt) {
  // Interval and duration both shrink with speed_, so about fifty trios appear at any speed. It
  // must not be zero.
  for (Tick tick : Every(0.02 / speed_, dt)) {
    const float distance = Between(4, 1);
    const Vector3 offset = RandomDirection() * distance;
    const float size = Between(1.5f, 3);
    const uint32_t color = RandomAlpha(light_ ? 0xF0F0F0 : 0xB4B4B4, 70, 140);
    SpawnSmokeTrio(position_ + offset, color, size, {-offset.x / 2, Between(3, 5), -offset.z / 2}, 0, speed_);
    light_ = !light_;
  }
  return time < 1 / speed_;
}

}  // namespace efEffect
