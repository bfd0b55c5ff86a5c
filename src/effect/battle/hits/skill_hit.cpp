/*
 * Drives a strike along a line with CSkillHit10, and also offers single sparks and a triple cut
 * that lines up on the screen. The constructor lays two opening cones, then Update runs four
 * streams of ticks and turns the moment of a tick into a progress that ends at 1. PlaceAt maps
 * that progress to a point on the line, and the cones and blades also use it to dwindle towards
 * the end. The streaks stay at the start of the line.
 */
#include "effect/battle/hits/skill_hit.h"

#include <algorithm>
#include <cmath>

#include "device/graphics/application.h"
#include "device/graphics/geometry/rotations.h"
#include "effect/battle/basic/flashes.h"
#include "effect/battle/basic/rings.h"
#include "effect/battle/basic/smoke.h"
#include "effect/battle/hits/cones.h"
#include "effect/kit/kit.h"
#include "platform/math/matrix.h"

using namespace efEffect;

namespace {

constexpr double hit_time = 0.35;
// The alpha byte of these is 0. with_alpha and RandomAlpha supply one for the cones and blades,
// while the gradients take the colours as they are.
constexpr uint32_t clear_white = 0xFFFFFF, red = 0xC83232, azure = 0x1E91FF;

}  // namespace

CSkillHit10::CSkillHit10(float size, Vector3 position, Vector3 direction)
    : position_(position), direction_(direction), length_(12 * size), size_(size) {
  for (const float sense : {1.0f, -1.0f}) {
    SpawnRayCone(position + direction * 0.8f, direction, {1.4f, 16, 0.1f}, length_, -2, 0.42)
        .colors(with_alpha(red, 100), with_alpha(red, 50))
        .gradient(red, clear_white)
        .uv({0, 0, 4, 1})
        .turn_to(sense * Between(0, pi / 4))
        .fade(0.3f, 0.4f);
  }
  PlaySounds({"se910", "se911", "ef060", "ef073", "ef704"});
}

bool CSkillHit10::Update(double dt) {
  // Within a frame, each stream spaces its ticks by a step of its own, which need not be its interval.
  const auto progress = [&](Tick tick, double step) {
    // `time` already includes this frame, so `time - dt` is where the frame began. In a frame from
    // 0.10 to 0.15 s, a blade tick with index 2 gets (0.10 + 0.02) / 0.35, about 0.34. The limit
    // of 1 keeps 1 - progress from going negative under the square roots.
    return static_cast<float>(std::min((time - dt + step * tick.index) / hit_time, 1.0));
  };
  for (Tick tick : Every(0.08, dt)) EmitCone(progress(tick, 0.08));
  for (Tick tick : Every(0.015, dt)) EmitBlade(progress(tick, 0.01));
  // Streaks stop 0.05 s before the other streams.
  if (time < 0.3) {
    for (Tick tick : Every(0.08, dt)) EmitStreak();
  }
  for (Tick tick : Every(0.045, dt)) EmitSparks(progress(tick, 0.08));
  return time < hit_time;
}

// Progress 1 lies 0.9 * 12 = 10.8 sizes out. This relies on a direction of unit length, as a
// longer vector would stretch the path.
Vector3 CSkillHit10::PlaceAt(float progress) const { return position_ + direction_ * (0.9f * length_ * progress); }

void CSkillHit10::EmitCone(float progress) const {
  constexpr double lifetime = 0.37;
  const Vector3 place = PlaceAt(progress);
  // The root keeps the cone and its ring large for most of the way: at a progress of 0.75 they
  // still have half their size.
  const float taper = std::sqrt(1 - progress);
  SpawnRayCone(place, direction_, {1, 16, 0.4f}, taper * length_, -1, lifetime)
      .rotation(RandomTurn())
      .colors(with_alpha(azure, 100), with_alpha(azure, 150))
      .gradient(azure, clear_white)
      .uv({0, 0, 6, 1})
      .fade(0.35f, 0.4f);
  SpawnPlaneRing(0xC83232C8, direction_, lifetime, "circle_11", place - direction_ * (0.2f * size_),
                 7.2f * size_ * taper)
      .fade(0.35f, 0.4f);
}

void CSkillHit10::EmitBlade(float progress) const {
  // Later blades die sooner, so they do not linger at the far end: at a progress of 0.75 they live
  // for 0.15 to 0.5 s.
  const double lifetime = std::sqrt(1 - progress) * Seconds(0.3, 1);
  SpawnPlaneRing(RandomAlpha(red, 100, 150), direction_, lifetime, "wind_00", PlaceAt(progress), 0.75f * length_)
      .rotation(RandomTurn())
      .fade(0.2f, 0.45f);
}

void CSkillHit10::EmitStreak() const {
  constexpr double lifetime = 0.29;
  SpawnStreakCylinder(position_, direction_, 0x87CDEB, 0xC85032, 0.35f * length_, 2 * length_, lifetime);
  SpawnPlaneRing(0x64C89664, direction_, lifetime, "Circle_11", position_, 0.4f * length_).fade(0.2f, 0.3f);
}

void CSkillHit10::EmitSparks(float progress) const {
  for (int i = 0; i < 8; ++i) {
    const double lifetime = Seconds(0.2, 0.35);
    SpawnSpark(true, lifetime, PlaceAt(progress), 0xC86432, length_ / 2, Between(0.25f, 0.35f));
  }
}

void SpawnSkillHit10(Vector3 position, float size, double delay) {
  for (const double lag : {0.0, 0.08}) {
    SpawnPlaneRing(0x64FFFFFF, std::nullopt, 0.4, "circle_04", position, 2 * size).delay(delay + lag);
  }
  // The emitter gets a tenth of the size, so a size of 10 gives a `length_` of 12 units.
  SpawnEffect<CSkillHit10>(0.1f * size, position, Up()).time = -delay;
}

Particle SpawnSpark(bool depth_test, double lifetime, Vector3 position, uint32_t rgb, float spread, float size) {
  const float reach = Between(0.8f, 1.2f) * spread;
  return Quad(CoinFlip() ? "ball_03" : "ball_05", Slot::Additive, lifetime)
      .at(position)
      .size(size)
      .color(RandomAlpha(rgb, 128, 255))
      .move_by(RandomDirection() * reach, EaseSqrt)
      .fade(0.4f, 0.65f)
      .depth_test(depth_test);
}

void SpawnSkillHitSmoke(Vector3 position, float size) {
  SpawnSkillHit10(position, size, 0);
  for (int i = 0; i < 2; ++i) {
    // The clock starts 0.2 s ahead, and two equal emitters thicken the dust.
    SpawnEffect<CSmoke>(position + Up(size / 8), size, 0x50F0F0F0, 0.012, 1.0f, 0.0f).time = 0.2;
  }
}

double SpawnHitFlashTriple(Vector3 position, float size, float angle) {
  constexpr double step = 0.025;
  const ViewParameters& view = D3DApp->view;
  // Only the level part of the view counts, so the rotation below turns the cuts towards the
  // camera's heading without tilting them.
  const Vector3 ahead{view.target.x - view.eye.x, 0, view.target.z - view.eye.z};
  // Looking straight down, the screen's up is as good as any.
  const math::Matrix facing =
      length(ahead) > 0 ? RotationAxisBetween({0, 0, 1}, normalize(ahead)).ToMatrix() : math::Matrix{};
  // The line of cuts lies 0.4 pi, or 72 degrees, back from `angle`. At an angle of 0.4 pi it
  // points straight up, so the cuts climb from the largest, 0.6 sizes below the position, to the
  // smallest, as far above it.
  const Vector3 across = transform_normal({std::sin(angle - 0.4f * pi), std::cos(angle - 0.4f * pi), 0}, facing);
  const Vector3 offset = across * (0.6f * size);
  SpawnHitFlash(position - offset, 0x8C64FA14, 0xC864FA14, 1.1f * size, angle, 1, 0);
  SpawnHitFlash(position, 0x8C64FA14, 0xC864FA14, 0.8f * size, angle, 1, step);
  SpawnHitFlash(position + offset, 0x8C64FA14, 0xC864FA14, 0.6f * size, angle, 1, 2 * step);
  return step;
}
