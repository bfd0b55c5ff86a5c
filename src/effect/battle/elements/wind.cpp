/*
 * Builds wind out of three kinds of particle: flat rings on an orbit, swirls that face the camera,
 * and discs on the ground. Two emitters release them over time by counting the ticks that fall
 * within each update, so the amount does not hang on the frame rate. Each emitter counts what it
 * has released and returns false from `Update` when it is done. The particles have lifetimes of
 * their own and go on after that.
 */
#include "effect/battle/elements/wind.h"

#include <cmath>

#include "effect/battle/basic/flashes.h"
#include "effect/battle/basic/rings.h"
#include "effect/battle/basic/streaks.h"
#include "effect/kit/kit.h"

using namespace efEffect;

namespace {

constexpr double tornado_speed = 1.5;  ///< Divides all of a tornado's times.

UvRect RandomlyMirrored() {
  // Swapping the left and right or the top and bottom edges mirrors the texture, which gives four
  // looks from one image.
  const float left = CoinFlip() ? 1 : 0;
  const float top = CoinFlip() ? 1 : 0;
  return {left, top, 1 - left, 1 - top};
}

}  // namespace

CTornado::CTornado(float radius, float height, Vector3 base)
    : base_(base), radius_(radius), height_(height), ringCount_(math::truncate(6 * height)) {
  PlaySounds({"ef077", "ef121"});
}

bool CTornado::Update(double dt) {
  constexpr uint32_t rings_a_tick = 5;
  // Five rings come with each tick of 0.0133 s, so a column 10 high, with 60 rings, is complete
  // after 12 ticks, or 0.16 s. The check against `ringCount_` stops a long frame from adding too
  // many.
  const uint32_t rings = Every(0.02 / tornado_speed, dt).count() * rings_a_tick;
  for (uint32_t i = 0; i < rings && emitted_ < ringCount_; ++i) EmitRing();
  for (Tick tick : Every(0.2 / tornado_speed, dt)) {
    SpawnWindSwirl(base_ + Up(height_ / 2), 0x64FFFFFF, 3 * radius_, 0, Slot::Blended,
                   Between(1.6f, 2) / tornado_speed);
  }
  // Lives on for at least 0.67 s, so that swirls still come when the column is already complete.
  return emitted_ < ringCount_ || time <= 1 / tornado_speed;
}

// Half-way up, the rings are smallest and stray furthest from the axis.
void CTornado::EmitRing() {
  // Runs from 0 to just below 1. A column too low for a single ring never gets here, so there is
  // no division by zero.
  const float part = static_cast<float>(emitted_++) / ringCount_;
  const float waist = std::sin(pi * part);
  // `waist` is 0 at the foot and 1 half-way up, so the size goes from about `radius_` to half of
  // it and back.
  const float size = Between(0.9f, 1.1f) * radius_ * (2 - waist) / 2;
  SpawnWindRing(base_ + Up(height_ * part), 0xA0FFFFFF, size, size, radius_ / 5 * waist, 2 * two_pi * part,
                Slot::Blended, Between(2, 2.4f) / tornado_speed);
}

CWindSonic::CWindSonic(float size, Vector3 position) : position_(position), size_(size) {
  for (const double delay : {0.01, 0.21, 0.41}) PlaySounds({"ef075b"}, delay);
}

bool CWindSonic::Update(double dt) {
  constexpr double gathering = 0.3;
  constexpr int swirl_count = 24, last_stage = 3;
  for (Tick tick : Every(gathering / 20, dt)) {
    // Needed because the ticks go on after the gathering: 0.3 s holds about 20 of them, and the
    // last swirls come shortly after the burst.
    if (swirls_ == swirl_count) break;
    SpawnWindSwirl(position_, 0xC86464C8, 1.5f * size_, 0, Slot::Additive, gathering);
    ++swirls_;
  }
  if (time < gathering) return true;
  // `stage_` leaves 0 here, so the burst happens once. The two pulses then take it to 2 and 3, and
  // the second ends the emitter.
  if (stage_ == 0) {
    Burst();
    ++stage_;
  }
  for (Tick tick : Every(0.2, dt)) {
    Pulse();
    if (++stage_ == last_stage) return false;
  }
  return true;
}

void CWindSonic::Burst() const {
  SpawnHitGlow(position_, 0xC832C832, 2 * size_, 0);
  SpawnSparkBurst(position_, 0x7864F064, 0.15f, 2.2f * size_, 8, 0.6, 0);
  SpawnDoubleRing(position_, 0xC864F064, 1.6f * size_, 0);
}

void CWindSonic::Pulse() const {
  SpawnShockwave(position_, 0x7864C832, 3 * size_, 0x966464C8, 1, 0.6);
  SpawnRingQuick(0x966464C8, Slot::Additive, 0.7, "circle_11", position_, 1.8f * size_);
  PlaySounds({"ef810", "ef061"});
}

// The angles are rates multiplied by the lifetime, so the speed stays the same however long the
// ring lives: in 2 s it turns twice and circles once.
Particle SpawnWindRing(Vector3 centre, uint32_t color, float start_size, float end_size, float orbit_radius,
                       float start_angle, Slot slot, double lifetime) {
  const auto seconds = static_cast<float>(lifetime);
  return Flat("wind_00", slot, lifetime)
      .at(centre)
      .color(color)
      .size(start_size)
      .rotation(RandomTurn())
      .uv(RandomlyMirrored())
      .path({OrbitVec3, EaseLinear, {start_angle, 0, orbit_radius}, {start_angle + pi * seconds, 0, orbit_radius}})
      .grow(end_size, EaseSquare)
      .turn_by(two_pi * seconds)
      .fade(0.2f, 0.8f);
}

// The easing depends on whether the swirl grows or shrinks. Callers here pass an end size of 0, so
// theirs close in on the centre.
Particle SpawnWindSwirl(Vector3 position, uint32_t color, float start_size, float end_size, Slot slot,
                        double lifetime) {
  return Quad("wind_03", slot, lifetime)
      .at(position)
      .color(color)
      .size(start_size)
      .rotation(RandomTurn())
      .grow(end_size, end_size > start_size ? EaseSqrt : EaseSquare)
      .turn_by(two_pi * static_cast<float>(lifetime))
      .fade(0.3f, 0.7f)
      .on_top();
}

Particle SpawnWindDisc(Vector3 position, uint32_t color, float start_size, float end_size, Slot slot, double lifetime) {
  // The rate goes to `spin` as it is, not multiplied by the lifetime as the angles for `turn_by`
  // are.
  const float rate = Between(0.5f, 1);
  return Disc("wind_00", slot, lifetime, Up())
      .at(position)
      .color(color)
      .size(start_size)
      .rotation(RandomTurn())
      .grow(end_size, EaseSqrt)
      .spin(RandomSign() * rate)
      .fade(0.2f, 0.6f);
}
