#include "effect/battle/elements/ice.h"

#include <cmath>
#include <string>

#include "effect/battle/elements/wind.h"
#include "effect/kit/kit.h"
#include "effect/model/shatter.h"
#include "platform/files/game_path.h"
#include "platform/math/matrix.h"

using namespace efEffect;

namespace {

constexpr uint32_t ice_blue = 0x6464C8;
constexpr uint32_t violet_glow = 0xA0643296;
constexpr double pillar_time = 0.8;

/// The upright one, and then ring after ring down to the ground.
const std::vector<Vector3>& CrystalDirections() {
  static const std::vector<Vector3> directions = [] {
    constexpr struct {
      int count;
      float elevation, first_azimuth;  ///< In degrees.
    } rings[] = {{3, 67.5f, 0}, {6, 45, 60}, {9, 22.5f, 30}, {6, 0, 20}};
    std::vector<Vector3> all{Up()};
    for (const auto& [count, elevation, first_azimuth] : rings) {
      for (int i = 0; i < count; ++i) {
        all.push_back(Direction(math::to_radians(first_azimuth) + two_pi * i / count, math::to_radians(elevation)));
      }
    }
    return all;
  }();
  return directions;
}

/// A double pyramid whose lower half is clear. `scale` is that of the whole effect.
Model SpawnCrystal(Vector3 position, Vector3 direction, float width, float length, double lifetime, float scale) {
  return DomeModel("ice_00", Slot::Additive, lifetime, {0, RandRange(3, 5), 2, pi})
      .at(position)
      .along(direction)
      .color(ice_blue)
      .alpha_gradient(255, -240)
      .uv({0, 0, 2, 3})
      .uv_to({Between(0, 0.1f), Between(0.1f, 0.3f), 2, 3})
      .scale({width, 0, width})
      .grow({width, length, width}, EaseQuickRise)
      .on_end(ShatterIceCrystal, math::truncate(17 * scale));
}

Particle SpawnGlow(Vector3 position, uint32_t color, float size, double lifetime) {
  return Quad("ball_02", Slot::Additive, lifetime).at(position).size(size).color(color).fade(0.1f, 0.9f).on_top();
}

void SpawnFrostDiscs(Vector3 position, float reach, double delay) {
  const float size = Between(0.8f, 1.2f) * reach;
  const double lifetime = Seconds(0.7, 0.9);
  SpawnWindDisc(position, 0xC8FFFFFF, 0.4f * size, size, Slot::Blended, lifetime).delay(delay);
  SpawnWindDisc(position, 0xC8FFFFFF, 0.2f * size, 0.7f * size, Slot::Blended, lifetime).delay(delay);
}

void SpawnTwinkle(Vector3 position, float size, double delay) {
  SpawnIceSparkle(position, with_alpha(ice_blue, 255), size, pi / 4, Seconds(1.5, 2.2), delay);
}

}  // namespace

Model SpawnIcePillar(Vector3 foot, Vector3 direction, float length, double lifetime, float scale, float frost_reach,
                     double delay) {
  const float width = Between(0.9f, 1.1f) * 4 * scale;
  const Model crystal = SpawnCrystal(foot, direction, width, length, lifetime, scale).delay(delay);
  if (frost_reach > 0) {
    for (int i = 0; i < 2; ++i) SpawnFrostDiscs(foot, frost_reach * scale, delay);
  }
  SpawnGlow(foot, with_alpha(ice_blue, 0x40), 1.2f * width, lifetime).delay(delay);
  for (const uint32_t color : {violet_glow, 0xA03232C8}) {
    SpawnGlow(foot + Up(Below(0, length)), color, 0.8f * width, lifetime).delay(delay);
  }
  const Vector3 spot = foot + Up(Below(0, length));
  SpawnTwinkle(spot, Between(4, 8) * scale, delay);
  return crystal;
}

CGlaciation::CGlaciation(float size, double duration, Vector3 position)
    : CEmitter(EffectType(Slot::Additive)),
      glare_(LooseQuad({}, Slot::Additive, duration)),
      duration_(duration),
      position_(position),
      size_(size) {
  constexpr float full_glare = 100;
  const Particle glare = Particle(glare_.get()).at(position);
  size >= 1 ? glare.size(full_glare) : glare.grow(12 * size, EaseQuickRise);
  PlaySounds({"ef376", "ef051"});
}

bool CGlaciation::Update(double dt) {
  constexpr double frost_time = 0.6, shatter_time = 1.9;
  glare_->time += dt;
  glare_->Update(dt);
  if (time - dt < frost_time) {
    for (Tick tick : Every(0.1, dt)) SpawnFrostDiscs(position_, 23.8f * size_, 0);
  }
  const std::vector<Vector3>& directions = CrystalDirections();
  for (Tick tick : Every(0.01, dt)) {
    if (crystals_ == directions.size()) break;
    GrowCrystal(directions[crystals_++]);
    Twinkle();
  }
  if (Crossed(duration_, dt) && crystals_ == directions.size()) PlaySounds({"ef095", "ef376", "ef806", "ef803"});
  return time < duration_ + shatter_time;
}

void CGlaciation::CollectGlare(std::vector<math::RectF>& glares) {
  if (time < duration_) glares.push_back(glare_->GetRect());
}

void CGlaciation::GrowCrystal(Vector3 direction) const {
  const float width = Between(0.8f, 1.2f) * 3 * size_;
  const float length = 12 * size_ * (1 + std::asin(direction.y) / half_pi);
  const double time_left = duration_ - time;
  SpawnCrystal(position_, direction, width, length, time_left, size_);
  for (const uint32_t color : {violet_glow, with_alpha(ice_blue, 0xA0)}) {
    SpawnGlow(position_ + direction * (std::sqrt(RandFloat()) * length), color, 0.8f * width, time_left);
  }
}

void CGlaciation::Twinkle() const {
  const float height = 8.5f * size_;
  const Vector3 spot = position_ + Up(height) + RandomInBall(Between(1, 1.5f) * height);
  SpawnTwinkle(spot, Between(2, 4) * size_, 0);
}

void SpawnIcePillars(Vector3 position, float size) {
  constexpr struct {
    Vector3 corner;
    float length;
  } pillars[] = {{{0, 0, 0}, 1.3f}, {{1, 0, -1}, 1}, {{-1, 0, 1}, 1}, {{-1, 0, -1}, 1}, {{1, 0, 1}, 1}};
  const float scale = size / 6;
  int index = 0;
  for (const auto& [corner, length] : pillars) {
    const Vector3 offset = corner * (0.65f * size);
    SpawnIcePillar(position + offset, normalize(offset + Up(14)), 24 * scale * length, pillar_time - 0.01 * index++,
                   scale, 9, 0);
  }
  PlaySounds({"ef376", "ef051"});
  PlaySounds({"ef095", "ef376"}, pillar_time);
}

bool ShatterIceCrystal(CEffectModel& crystal) {
  const std::string path = crystal.texture ? crystal.texture->FileName() : "";
  const auto [left, top, right, bottom] = crystal.cur.uv;
  const math::Matrix texture_matrix =
      math::Matrix::scaling({right - left, bottom - top, 1}) * math::Matrix::translation({left, top, 0});
  ShatterMesh(crystal.model, platform::without_extension(platform::file_name(path)), Slot{crystal.type},
              crystal.WorldMatrix(), texture_matrix, 1, 13);
  if (crystal.onEndData == 0) return false;

  for (int i = 0; i < 2; ++i) {
    const uint32_t color = RandomAlpha(ice_blue, 80, 180);
    const double lifetime = Between(0.7f, 1.1f);
    const float distance = Between(0.7f, 1.3f) * crystal.onEndData;
    const Vector3 target = crystal.cur.pos + RandomDirection() * distance;
    SpawnIceShard(target, color, lifetime, crystal.cur.pos, Between(0.6f, 1.2f), lifetime / 3);
  }
  return false;
}

Particle SpawnIceShard(Vector3 target, uint32_t color, double lifetime, Vector3 start, float size,
                       double after_lifetime) {
  return Trail("cross_00", Slot::Additive, lifetime, 0.1, after_lifetime)
      .at(start)
      .size(size)
      .color(with_alpha(color, 0))
      .move_to(target, EaseSqrt)
      .alpha_to(argb::alpha(color) / full_channel, EaseSinBump10)
      .on_top();
}

void SpawnIceSparkle(Vector3 position, uint32_t color, float size, float angle, double lifetime, double delay) {
  const auto layer = [&](std::string_view texture, uint32_t tint) {
    return Quad(texture, Slot::Additive, lifetime).at(position).color(tint).fade(0.1f, 0.6f).delay(delay).on_top();
  };
  layer("cross_01", color).rotation(angle).grow(size, EaseSinBump);
  layer("circle_01", ScaleAlpha(color, 1, 3)).size(0.3f * size).grow(0.4f * size, EaseSinBump);
}
