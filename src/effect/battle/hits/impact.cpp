/*
 * Stages the large impacts, some of them with blades that fly in first. Nothing here tracks a
 * blade: the flight time is both the blade's lifetime and the delay of the burst, and that alone
 * makes them meet. Emitters are delayed by a negative `time`, particles by `delay`, and sounds by
 * an argument.
 */
#include "effect/battle/hits/impact.h"

#include "effect/battle/basic/bursts.h"
#include "effect/battle/basic/concentrate.h"
#include "effect/battle/basic/flashes.h"
#include "effect/battle/basic/rings.h"
#include "effect/battle/basic/sparks.h"
#include "effect/battle/basic/streaks.h"
#include "effect/battle/hits/explosion.h"
#include "effect/battle/hits/god_power.h"
#include "effect/kit/kit.h"

using namespace efEffect;

namespace {

struct HeavyImpactStyle {
  uint32_t cut, glow, streaks, blade;
};

constexpr HeavyImpactStyle blue_heavy_impact{0x8C5A5AE6, 0xC85A5AE6, 0xF03232C8, 0xC86464C8};
constexpr HeavyImpactStyle pink_heavy_impact{0x8CC86496, 0xC8C86496, 0xF0643296, 0xC8C86496};

}  // namespace

// The clock starts below zero, and `Update` relies on not being called before it runs out, as it
// does not check the time itself.
CReppa::CReppa(float size, double delay, Vector3 position) : pos_(position), size_(size) { time = -delay; }

bool CReppa::Update(double /*dt*/) {
  SpawnRipple(violet_ripple, 3, pos_, size_);
  SpawnRipple(white_ripple, 2, pos_, size_);
  PlaySounds({"ef933", "ef044", "ef703", "sb020"});
  SpawnFireSparks(pos_, size_);
  SpawnRipple(pink_ripple, 3, pos_, size_);
  SpawnStreaksHorizontal(pos_, 0x646464C8, 1.4f * size_, 24, 1.0f, 1.2, 0);
  SpawnSparkBall(pos_, 0xC86464C8, 0.8f * size_);
  // Ends the emitter after one update; otherwise the whole burst would be repeated every frame.
  return false;
}

Particle SpawnFlyingBlade(Vector3 from, Vector3 to, float size, uint32_t color, double lifetime, double delay) {
  // From pi to -5 pi is 6 pi, which makes the three turns.
  const Particle blade = Flat("wind_00", Slot::Additive, lifetime)
                             .at(from)
                             .size(size)
                             .rotation(pi)
                             .color(color)
                             .turn_to(-5 * pi)
                             .move_to(to);
  blade->centerTrack = {ArcVec2, EaseLinear, {0.5f, 0.5f}};
  return blade.fade(0.1f, 0.9f).on_top().delay(delay);
}

void SpawnHeavyImpact(Vector3 from, Vector3 at, double flight_time, bool blue) {
  const HeavyImpactStyle& style = blue ? blue_heavy_impact : pink_heavy_impact;
  const double t = flight_time;
  // Everything at the target takes `t` as its delay, so with a flight of 0.5 s the burst starts at
  // 0.5 s, just as the blade's life ends.
  SpawnHitFlash(at, style.cut, style.glow, 5, RandomTurn(), 1.0f, t);
  SpawnSparkBurst(at, 0x8C6464C8, 0.15f, 5.5f, 8, 0.6, t);
  SpawnStreaksHorizontal(at, style.streaks, 6, 12, 0.5f, 0.8, t);
  for (const float size : {7.5f, 10.0f}) SpawnFlash(at, 0x00C86432, 0x00C83232, size, 0.2, t);
  const uint32_t ring = HalfAlpha(style.glow);
  for (const auto& [texture, size] : {std::pair{"circle_11", 7.5f}, std::pair{"circle_30", 14.0f}}) {
    // Two textures at two delays make four rings, the second pair 0.05 s after the first.
    for (const double delay : {t, t + 0.05}) SpawnRing(ring, Slot::Additive, 0.3, texture, at, size).delay(delay);
  }
  PlaySounds({"ef061", "ef044", "sb020"}, t);
  SpawnFlyingBlade(from, at, 3, style.blade, t, 0);
  // Plays at once, for the launch, unlike the sounds of the hit above.
  PlaySe("se907");
}

void SpawnReppa(Vector3 from, Vector3 at, double flight_time) {
  // One burst serves all three blades. With a flight of 0.5 s they arrive at 0.5, 0.6 and 0.7 s,
  // and the burst comes with the first.
  SpawnEffect<CReppa>(5.0f, flight_time, at);
  for (int i = 0; i < 3; ++i) {
    const double delay = 0.1 * i;
    SpawnFlyingBlade(from, at, 4, 0xC86464C8, flight_time, delay);
    PlaySounds({"se907"}, delay);
  }
}

void SpawnStarBurst(Vector3 position) {
  constexpr float size = 7;
  constexpr uint32_t orange = 0x78C85032;
  SpawnRipple(white_ripple, 2, position, size * 2);
  SpawnEffect<CConcentrate>(position, orange, Slot::Additive, 0.15, 0.005, 7 * size, 0.2f);
  SpawnFireSparks(position, size);
  SpawnRipple(pink_ripple, 3, position, size);
  SpawnSparkBall(position, 0xC8C85032, 0.8f * size);
  // The strokes follow at 0.04, 0.08 and 0.12 s, after the rest has begun.
  for (int i = 0; i < 3; ++i) SpawnCutStroke(position, orange, 7.5f * size, 1, -0.1f).delay(0.04 * (i + 1));
  PlaySounds({"se909", "ef933", "ef044", "ef703", "sb022"});
}

void SpawnGodPowerGlow(Vector3 position) {
  // Brightens until 0.8 s and fades from 0.9 s, the moment at which `CGodPower` bursts, so a
  // change to either time should keep them in step.
  Flat("ball_03", Slot::Additive, 1.0).at(position).size(9).color(0xFF6464C8).fade(0.8f, 0.9f);
  SpawnEffect<CGodPower>(15.0f, position, Up());
}

void SpawnExplosionRings(Vector3 position, float size, double delay) {
  for (const double ring_delay : {delay, delay + 0.08}) {
    SpawnPlaneRing(0x64C86432, std::nullopt, 0.4, "circle_11", position, 3 * size).delay(ring_delay);
  }
  SpawnPlaneRing(0x64FFFFFF, std::nullopt, 0.4, "circle_04", position, 6 * size).delay(delay);
  // This delay works because `CExplosion` creates nothing before its first update.
  SpawnEffect<CExplosion>(size, position, true).time = -delay;
}
