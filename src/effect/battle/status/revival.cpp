/*
 * Curing and reviving are shown by two emitters and a shower of streaks. The cure makes pairs of a
 * cross and a glow on a fixed tick until its time is up. The revival goes by its clock from
 * falling crosses to a flash and then to wind discs, and ends by counting the discs. The shower is
 * made at once with staggered delays and starts a cure whose clock is set back to follow it.
 */
#include "effect/battle/status/revival.h"

#include <algorithm>
#include <cmath>

#include "effect/battle/elements/ice.h"
#include "effect/battle/elements/wind.h"
#include "effect/kit/kit.h"

using namespace efEffect;

namespace {

constexpr uint32_t cure_white = 0x78FFFFFF;
// At a tick of 0.4 / 17 s this is 17.5 ticks long.
constexpr double cure_time = 7.0 / 17;

}  // namespace

CCureBadStatus::CCureBadStatus(float size, Vector3 position, float area)
    : pos_(position), size_(size / 4), area_(area) {
  PlaySe("ef109");
}

bool CCureBadStatus::Update(double dt) {
  const int per_tick = area_ > 1 ? 3 : 1;
  for (Tick tick : Every(0.4 / 17, dt)) {
    for (int i = 0; i < per_tick; ++i) {
      const double lifetime = Seconds(0.4, 0.6) / 1.7;
      const float k = Between(0.5f, 0.7f) * size_;
      // The glow is a quarter of the cross in size. Each draws its own start and rise, so the two
      // don't travel together.
      for (const auto& [texture, size] : {std::pair{"cross_00", 2 * k}, std::pair{"ball_03", 0.5f * k}}) {
        const float rise = Between(4, 6) * size_;
        Trail(texture, Slot::Additive, lifetime, 1.0 / 17, lifetime)
            .at(RandomStart())
            .size(size)
            .color(cure_white)
            .move_by(Up(rise), EaseSquare)
            .turn_to(3 * two_pi, EaseSquare)
            .fade(0.2f, 0.7f)
            .on_top();
      }
    }
  }
  return time < cure_time;
}

Vector3 CCureBadStatus::RandomStart() const {
  Vector3 offset;
  if (area_ > 1) {
    // The root makes the disc evenly dense: a draw of 0.25 lands at half the radius, which
    // encloses a quarter of the area.
    const Vector3 around = RandomOnCircle(std::sqrt(RandFloat()) * area_);
    // Two factors of at most 1 multiply, so low starts are the more frequent, up to 4 size_.
    const float height = Between(0, 1) * std::sqrt(RandFloat()) * 4 * size_;
    offset = around + Up(height);
  } else {
    const float reach = std::sqrt(RandFloat()) * 4 * size_;
    offset = RandomDirection() * reach;
  }
  // The lift puts most of the ball above the point: with a radius of 4 it spans -1.2 to 6.8 size_.
  return pos_ + offset + Up(2.8f * size_);
}

void SpawnCureBadStatus(Vector3 position, float area) {
  for (int i = 0; i < 60; ++i) {
    const Vector3 foot = position + RandomInDisc(area);
    const float height = Between(1.2f, 1.5f) * area;
    const float width = Between(0.02f, 0.04f) * area;
    Streak("ball_02", Slot::Additive, 0.7, Up())
        .at(foot + Up(height))
        .size(width, 2 * width)
        .color(0x786464C8)
        .move_to(foot, EaseSquare)
        .grow({3 * width, 12 * width})
        .color_to(0xC86464C8)
        .fade(0.1f, 0.7f)
        .delay(0.01 * i);
  }
  // The size stops shrinking at 1, so a small area still gets visible particles: area 2 gives 1
  // and area 8 gives 2. The clock reaches 0 just after the last streak has set out at 0.59 s.
  SpawnEffect<CCureBadStatus>(std::max(1.0f, area / 4), position, area).time = -0.6;
}

CRevival::CRevival(float scale, Vector3 position) : pos_(position), scale_(scale) {
  // Two columns in the same place slide their texture in opposite directions, so the light
  // shimmers instead of drifting to one side.
  for (const float slide : {0.5f, -0.5f}) {
    Streak("effect01", Slot::Additive, 1.8, Up())
        .at(position + Up(9.6f * scale))
        .size(0.5f * scale, 0)
        .anchor(0, 1)
        .color(0x50FFFFFF)
        .uv({0, 0.01f, 1, 1})
        .on_top()
        .grow({1.2f * scale, -6 * scale}, EaseRoot4)
        .scroll(slide, 0)
        .fade(0.2f, 0.8f);
  }
  PlaySe("ef107");
}

bool CRevival::Update(double dt) {
  constexpr double crosses_end = 1.0, flash_time = 1.2;
  constexpr int disc_pairs = 10;
  if (time <= crosses_end) {
    for (Tick tick : Every(0.02, dt)) EmitCross();
  }
  if (Crossed(flash_time, dt) && flashVariant_) Flash();
  // Nothing below runs before the flash is due, so the first discs can't come ahead of it.
  if (time < flash_time) return true;
  const uint32_t disc_color = flashVariant_ ? 0x506464C8 : 0x503232C8;
  for (Tick tick : Every(0.1, dt)) {
    const double lifetime = Seconds(0.7, 0.9);
    const float size = Between(0.8f, 1.2f) * 2.5f * scale_;
    SpawnWindDisc(pos_ + Up(0.1f), disc_color, 0.4f * size, size, Slot::Additive, lifetime);
    SpawnWindDisc(pos_ + Up(0.1f), disc_color, 0.2f * size, 0.7f * size, Slot::Additive, lifetime);
    // Pairs are counted, not discs, and the return inside the loop stops a long update at the
    // tenth.
    if (++discCount_ == disc_pairs) return false;
  }
  return true;
}

void CRevival::EmitCross() const {
  const double lifetime = Seconds(1.2, 1.8);
  const float size = Between(0.15f, 0.3f) * scale_;
  const float start_angle = RandomTurn();
  const float reach = Between(0.6f, 0.1f) * scale_;
  const float azimuth = RandomAngle();
  const Vector3 start = pos_ + OnCircle(azimuth, reach) + Up(Between(5, 6) * scale_);
  // Drawn apart from the starting height, so a cross ends up to one scale_ above or below the
  // point.
  const float drop = Between(5, 6) * scale_;
  const float sign = RandomSign();
  // Between half a turn and a whole one, either way.
  const float twist = sign * (two_pi - pi * RandFloatClosed());
  const float twinkle = static_cast<float>(RandRange(100, 200)) / full_channel;
  Quad("cross_00", Slot::Additive, lifetime)
      .at(start)
      .size(size)
      .rotation(start_angle)
      .color(flashVariant_ ? 0xC86464C8 : 0xC83232C8)
      .move_to(start - Up(drop), EaseSquare)
      .turn_by(twist)
      .alpha_to(twinkle, EaseSinBump10);
}

void CRevival::Flash() const {
  SpawnIceSparkle(pos_ + Up(0.5f * scale_), 0xC8FFFFFF, 4 * scale_, 0, 1.5, 0);
  PlaySounds({"ef108", "ef112"});
  for (int i = 0; i < sparkleRepeats_; ++i) {
    for (const float reach : {2.0f, 4.0f}) {
      const Vector3 direction = RandomDirection();
      // From 3 to 6 units away whatever the scale, which affects only the size of these sparkles.
      const Vector3 spot = pos_ + Up(2.5f) + direction * (Between(1, 2) * 3);
      const float size = Between(0.8f, 1.2f) * reach * scale_ * 0.3f;
      SpawnIceSparkle(spot, 0xFF6464C8, size, pi / 4, Seconds(1, 1.5), 0.05 * i);
    }
  }
}
