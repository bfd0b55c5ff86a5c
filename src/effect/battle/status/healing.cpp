/*
 * Time drives a healing through three stages. Run emits the crosses of the rise, fires the burst
 * in the update that passes rise_time, and then leaves the rest to Sparkle, which counts its
 * rounds until the last. A false return ends the effect. The area version keeps this sequence and
 * the shared Cross, and replaces the places from which crosses and sparkles start.
 */
#include "effect/battle/status/healing.h"

#include <algorithm>
#include <cmath>

#include "effect/battle/elements/ice.h"
#include "effect/kit/kit.h"

using namespace efEffect;

namespace {

constexpr uint32_t area_rgb = 0x6464C8;
constexpr int area_alpha = 200, area_sustain_ticks = 6;

// Radii up to 3 leave the scale alone, and each unit beyond adds a sixth: radius 9 gives 1 + 6 /
// 6, twice the scale.
float ScaleFor(float radius, float scale) { return (1 + std::max(radius - 3, 0.0f) / 6) * scale; }

/// A whole turn less up to a half, either way.
float RandomTwist() {
  const float sign = RandomSign();
  return sign * (two_pi - pi * RandFloatClosed());
}

}  // namespace

CHealing::CHealing(float radius, float height, Vector3 position, float scale, uint32_t color, int sustain_ticks,
                   float ring_size)
    : position_(position),
      radius_(radius),
      height_(height),
      scale_(ScaleFor(radius, scale)),
      rgb_(color & argb::rgb_mask),
      alpha_(argb::alpha(color)),
      sustainTicks_(sustain_ticks),
      ringSize_(ring_size) {
  PlaySe("ef071");
}

bool CHealing::Update(double dt) { return alpha_ != 0 && Run(dt); }

bool CHealing::Run(double dt) {
  Rise(dt);
  if (Crossed(rise_time, dt)) {
    Fountain();
    // Without sparkle rounds the effect ends here, before Close, so neither the closing sparkle
    // nor its sound comes.
    if (sustainTicks_ == 0) return false;
    Close();
  }
  if (sustainTicks_ > 0 && time >= rise_time) return Sparkle(dt);
  return true;
}

void CHealing::Rise(double dt) const {
  // Sparkle moves this clock off 0, so a later update adds no more crosses. In the update that
  // ends the rise it is still 0, and ticks beyond rise_time are clamped to the top.
  if (sustainClock_ != 0) return;
  for (Tick tick : Every(1.0 / 150, dt)) {
    const auto climb = static_cast<float>(std::min(tick.time, rise_time) / rise_time);
    // The fourth root keeps the spiral wide until late: halfway up it still has 0.84 of the
    // radius, and at the top 0.
    const float reach = std::pow(1 - climb, 0.25f) * radius_;
    const Vector3 offset = OnCircle(2 * two_pi * climb, reach);
    for (const float side : {1.0f, -1.0f}) {
      const Vector3 start = position_ + offset * side + Up(height_ * climb);
      const float drop = Between(1, 2);
      const Particle cross = Cross(start).move_to(start - Up(drop), EaseSquare);
      cross.turn_by(RandomTwist());
    }
  }
}

void CHealing::Fountain() const {
  for (int i = 0; i < 32; ++i) {
    const float azimuth = RandomAngle();
    const Vector3 outward = OnCircle(azimuth, Between(0, radius_));
    Cross(position_ + Up(height_)).thrown(outward + Up(Between(5, 8)), Up(-10));
  }
}

Vector3 CHealing::SparkleOffset() const {
  const Vector3 direction = RandomDirection();
  return direction * (Between(0.7f, 1.5f) * radius_);
}

Particle CHealing::Cross(Vector3 position) const {
  // A peak between half and all of alpha_: with 200 it runs from 100 to 200 of 255.
  const auto peak = static_cast<float>(RandRange(128, 255) * alpha_ / 255);
  // rgb_ has lost its alpha to the mask, so a cross is seen only through alpha_to.
  return Quad("cross_00", Slot::Additive, 2 * Between(0.5f, 0.8f))
      .at(position)
      .size(Between(0.4f, 1) * scale_)
      .rotation(RandomTurn())
      .color(rgb_)
      .alpha_to(peak / full_channel, EaseSinBump10)
      .time_scale(1.5);
}

void CHealing::Close() const {
  const Vector3 middle = position_ + Up(height_ / 2);
  if (ringSize_ > 0) {
    SpawnIceSparkle(middle, with_alpha(rgb_, 255), ringSize_, pi / 4, 5.0 / 6, 0);
    PlaySe("ef112");
  } else {
    PlaySe("ef108");
  }
}

bool CHealing::Sparkle(double dt) {
  sustainClock_ += dt;
  const Vector3 middle = position_ + Up(height_ / 2);
  for (Tick tick : Ticks(0.05, sustainClock_, dt)) {
    for (const float size : {2.6f, 4.0f}) {
      const Vector3 spot = middle + SparkleOffset();
      SpawnIceSparkle(spot, with_alpha(rgb_, 255), Between(0.8f, 1.2f) * size * scale_, pi / 4, Seconds(1, 1.5) / 1.5,
                      0);
    }
    // Counting rounds instead of time, inside the loop, keeps a long update from making too many.
    if (++sustainDone_ == sustainTicks_) return false;
  }
  return true;
}

CAreaHealing::CAreaHealing(float radius, float height, Vector3 position, float scale, float ring_size)
    : CHealing(radius, height, position, scale, with_alpha(area_rgb, area_alpha), area_sustain_ticks, ring_size) {}

void CAreaHealing::Rise(double dt) const {
  if (time - dt >= rise_time) return;
  for (Tick tick : Every(1.0 / 150, dt)) {
    for (int i = 0; i < 2; ++i) {
      const Vector3 spot = position_ + RandomInDisc(radius_);
      const Vector3 start = spot + Up(Between(0, height_ / 2));
      // A cross starts in the lower half and ends between 0.5 and 1.5 of the height.
      const float rise = Between(height_ / 2, height_);
      const Particle cross = Cross(start).move_to(start + Up(rise), EaseSquare);
      cross.turn_by(RandomTwist());
    }
  }
}

Vector3 CAreaHealing::SparkleOffset() const {
  // A flat ring instead of a ball: these sparkles flash at the middle height.
  const float azimuth = RandomAngle();
  return OnCircle(azimuth, Between(0.6f, 1.3f) * radius_);
}
