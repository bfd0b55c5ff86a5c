#include "effect/battle/elements/fire.h"

#include <cmath>

#include "effect/battle/basic/rings.h"
#include "effect/kit/kit.h"

using namespace efEffect;

namespace {

constexpr double fire_time = 0.5;

/// Its path turns back across the ground, and rises faster and faster.
Particle SmokePuff(Vector3 position, uint32_t color, float size, float rise, Vector3 direction, float spread, Slot slot,
                   double lifetime) {
  const float scale = Between(0.4f, 0.6f) * size;
  const Particle puff = Quad("smoke_00", slot, lifetime)
                            .at(position)
                            .size(scale)
                            .rotation(RandomTurn())
                            .color(color)
                            .swell(2.4f)
                            .fade(0.2f, 0.6f);
  const float azimuth = RandomAngle();
  const Vector3 outward = OnCircle(azimuth, Between(0, spread)) * size;
  const float back = Between(-1.3f, -1.6f);
  const float lift = Between(5, 8) * rise;
  return puff.tossed(outward + Up(rise) + direction * 2, outward * back + Up(lift) - direction * 0.8f);
}

}  // namespace

bool CFire::Update(double dt) {
  const Settings& s = settings_;
  for (Tick tick : Every(0.01, dt)) {
    const float size = Below(0.8f, 1.2f) * s.smokeSize;
    SpawnFireSmoke(s.position, s.smokeColour, size, std::nullopt, false, 5, SmokeSlot(), 0.6, 0);
  }
  for (Tick tick : Every(s.emberInterval, dt)) {
    if (emberDone_ >= s.emberCount) break;
    EmitEmber();
  }
  if (s.coneSize > 0) {
    for (Tick tick : Every(0.1, dt)) {
      if (coneDone_ >= 2) break;
      EmitCone();
    }
  }
  return time < fire_time;
}

void CFire::EmitEmber() {
  const Settings& s = settings_;
  const double lifetime = SecondsBelow(0.9, 1.1) * s.emberLifetime;
  const float azimuth = Below(0, two_pi);
  const float reach = Below(1, 2) * s.emberSpread;
  const float height = Below(1, 1.5f) * s.emberSpread;
  Quad("ball_03", Slot::Additive, lifetime)
      .at(s.position)
      .size(Below(0.75f, 1.25f) * s.emberSize)
      .color(s.emberColour)
      .path({BounceVec3, EaseLinear, OnCircle(azimuth, reach) + Up(height)})
      .fade(0.1f, 0.9f);
  ++emberDone_;
}

void CFire::EmitCone() {
  const Settings& s = settings_;
  const float c = s.coneSize;
  const Vector3 foot = s.position + Up(0.1f);
  const auto alpha = static_cast<uint32_t>(std::lround(0.625 * argb::alpha(s.smokeColour)));
  SpawnFloorRing(foot, 1.6f * 0.78f * c, 1.6f * 2.6f * c, s.smokeColour, SmokeSlot(), 0.7);
  RingModel("effect09", SmokeSlot(), 0.7, {1.3f, 24, 1})
      .at(foot)
      .scale({0.78f * c, 2 * c, 0.78f * c})
      .rotation(RandomTurn())
      .colors(with_alpha(s.smokeColour, 0), with_alpha(s.smokeColour, alpha))
      .uv({0, 0, 4, 1})
      .on_top()
      .grow({2.6f * c, 0.5f * c, 2.6f * c})
      .turn_by(pi / 20)
      .fade(0.2f, 0.6f, EaseSquare);
  ++coneDone_;
}

void SpawnFireBurst(Vector3 position, float power) {
  const float x = power / 6;
  SpawnEffect<CFire>(CFire::Settings{.position = position,
                                     .smokeSize = 3 * x,
                                     .coneSize = 3 * x,
                                     .emberSize = 0.45f * x,
                                     .emberSpread = 9 * x,
                                     .emberCount = 13,
                                     .smokeColour = 0xA06464C8,
                                     .emberColour = 0xC83232C8,
                                     .lowSlot = true,
                                     .emberInterval = 0.035,
                                     .emberLifetime = 1.4});
  PlaySounds({"ef064", "ef228"});
  if (power >= 5) PlaySe("ef704");
  if (power >= 7) PlaySe("ef703");
}

Particle SpawnFireSmoke(Vector3 position, uint32_t color, float size, std::optional<Vector3> direction, bool depth_test,
                        float spread, Slot slot, double lifetime, double start_time) {
  return SmokePuff(position, color, size, size, direction.value_or(Vector3{}), spread, slot, lifetime)
      .depth_test(depth_test)
      .delay(-start_time)
      .masks(normal_effect_mask);
}

Particle SpawnRisingSmokeSimple(Vector3 position, uint32_t color, float size, float up, double lifetime) {
  return SmokePuff(position, color, size, up, {}, 5, Slot::Blended, lifetime);
}
