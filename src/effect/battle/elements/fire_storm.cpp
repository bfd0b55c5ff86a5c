#include "effect/battle/elements/fire_storm.h"

#include <cmath>

#include "effect/battle/basic/rings.h"
#include "effect/battle/elements/wind.h"
#include "effect/kit/kit.h"

using namespace efEffect;

namespace {

constexpr double step = 0.02;
constexpr int flames_a_step = 5, puffs_a_step = 3, burst_total = 6;

}  // namespace

CFireStorm::CFireStorm(float size, Vector3 position)
    : pos_(position), size_(size), radius_(6 * size), height_(12 * size), flameTotal_(math::truncate(3 * height_)) {
  for (const double delay : {0.0, 0.1, 0.2}) {
    SpawnShockwave2(position, 0xC8C86432, 0.4, 15 * size, 0xC8C83232, 1).delay(delay);
  }
  PlaySounds({"ef077", "ef933", "ef803", "ef063", "ef064", "ef072"});
}

bool CFireStorm::Update(double dt) {
  for (Tick tick : Every(step, dt)) {
    for (int i = 0; i < flames_a_step && flameCount_ != flameTotal_; ++i) EmitFlame();
    for (int i = 0; i < puffs_a_step; ++i) EmitSmoke();
  }
  for (Tick tick : Every(0.1, dt)) {
    if (burstCount_ >= burst_total) break;
    EmitBurst();
  }
  return time < flameTotal_ * step / flames_a_step + 0.4;
}

void CFireStorm::EmitFlame() {
  const float climb = static_cast<float>(flameCount_) / flameTotal_;
  const float breadth = Between(0.9f, 1.1f) * radius_ * 0.5f;
  const Vector3 centre = pos_ + Up(height_ * climb);
  const float angle = climb * 2 * two_pi;
  const float lifetime = Between(0.7f, 0.9f);
  constexpr struct {
    uint32_t color;
    float life;
  } layers[] = {{0x46C86432, 0.33f}, {0x55C85032, 0.66f}, {0x64C83232, 1}};
  for (const auto& [color, life] : layers) {
    SpawnWindRing(centre, color, breadth, 2 * breadth, radius_ / 20, angle, Slot::Additive, life * lifetime);
  }
  ++flameCount_;
}

void CFireStorm::EmitSmoke() const {
  const float reach = Between(0.4f, 0.5f) * radius_;
  const float distance = reach / 2 + Between(0, reach / 2);
  const Vector3 spot = pos_ + RandomOnCircle(distance);
  SpawnRisingSmoke(spot, 0x64C85032, reach / 3, height_, 4, 0.4);
}

void CFireStorm::EmitBurst() {
  const float distance = Between(1, 1.4f) * radius_;
  const Vector3 spot = pos_ + RandomOnCircle(distance);
  const float width = Between(0.2f, 0.4f) * 2 * radius_;
  const float height = Between(0.4f, 0.8f) * 2 * radius_;
  SpawnFlameBurst(spot, width, height, 1);
  ++burstCount_;
}

Particle SpawnRisingSmoke(Vector3 position, uint32_t color, float size, float rise, float stretch, double lifetime) {
  const float scale = Between(0.4f, 0.6f) * size;
  return Quad("smoke_00", Slot::Additive, lifetime)
      .at(position)
      .size(scale)
      .color(color)
      .move_by(Up(rise))
      .grow({2.4f * scale, 2.4f * scale * stretch})
      .fade(0.2f, 0.6f);
}

void SpawnFlameBurst(Vector3 position, float width, float height, double lifetime) {
  SpawnFlameJet({.gravity = 30, .depth_test = true}, position, width, height, lifetime, 0);
}

void SpawnFlameJet(const FlameJetStyle& style, Vector3 position, float width, float height, double lifetime,
                   double start_time) {
  Quad("ball_05", Slot::Additive, lifetime)
      .at(position)
      .size(2 * width, 0)
      .anchor(0, 1)
      .color(0x64C86432)
      .grow({0, height}, EaseRoot4)
      .fade(0, 0.7f)
      .depth_test(style.depth_test)
      .delay(-start_time);
  for (int i = 0; i < 8; ++i) {
    const float size = Between(0.1f, 0.5f) * width;
    const uint32_t color = RandomAlpha(0xC86432, 140, 255);
    const double ember_life = Seconds(0.8, 1.2);
    const float azimuth = RandomAngle();
    const float elevation = RandomAngle();
    const float force = Between(5, 1);
    const float spread = Between(1, 2) * height / 18;
    const float rise = Between(20, 40) * height / 18;
    const Vector3 velocity =
        OnCircle(azimuth, std::cos(elevation) * force * spread) + Up(rise + std::sin(elevation) * force);
    Quad("ball_02", Slot::Additive, ember_life)
        .at(position)
        .size(size)
        .color(color)
        .thrown(velocity, Up(-style.gravity))
        .fade(0, 0.7f)
        .depth_test(style.depth_test)
        .delay(-start_time);
  }
}
