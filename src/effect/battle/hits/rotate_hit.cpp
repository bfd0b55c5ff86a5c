/*
 * Makes a spinning hit from two ring models and a stream of wind blades. The constructor sets up
 * the rings at once, so turning the clock back afterwards delays only the blades, which come from
 * Update.
 */
#include "effect/battle/hits/rotate_hit.h"

#include "effect/battle/basic/rings.h"
#include "effect/kit/kit.h"

using namespace efEffect;

CRotateHit::CRotateHit(float size, Vector3 position, uint32_t color, double duration)
    : position_(position), size_(size), duration_(duration) {
  // Each ring widens from nothing to 1.4 sizes while its height stays at 0.15 sizes. The alpha of
  // `color` is replaced by 255 and 50, so only its red, green and blue count.
  for (const float sense : {1.0f, -1.0f}) {
    RingModel("effect01", Slot::Additive, 0.6, {1.2f, 32, 0.65f})
        .at(position)
        .colors(with_alpha(color, 255), with_alpha(color, 50))
        .uv({0, 0.01f, 6, 1})
        .scale(Up(0.15f * size))
        .grow(Vector3{1.4f, 0.15f, 1.4f} * size)
        .spin(sense * 0.3f * pi)
        .fade(0, 0.35f);
  }
}

bool CRotateHit::Update(double dt) {
  for (Tick tick : Every(0.025, dt)) {
    const float angle = RandomTurn();
    const uint32_t color = RandomAlpha(argb::white, 100, 150);
    const double lifetime = Seconds(0.35, 0.5);
    SpawnWindBlade(angle, color, Up(), lifetime, position_ + Up(), 1, Between(0.8f, 1.7f) * size_);
  }
  // Blades live for 0.35 to 0.5 s, so the last ones outlast the emitter.
  return time < duration_;
}

CRotateHit& SpawnRotateHit(Vector3 position, float size, double duration, math::Vector4 channels) {
  return SpawnEffect<CRotateHit>(size, position, FromChannels(channels), duration);
}

Particle SpawnWindBlade(float angle, uint32_t color, std::optional<Vector3> axis, double lifetime, Vector3 position,
                        float start_size, float end_size) {
  return SpawnPlaneRing(color, axis, lifetime, "wind_00", position, end_size)
      .rotation(angle)
      .size(start_size)
      .grow(end_size, EaseSquare)
      .fade(0.3f, 0.7f);
}
