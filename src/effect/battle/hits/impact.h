#pragma once

#include <cstdint>

#include "effect/kit/emitter.h"
#include "effect/kit/particles.h"
#include "platform/math/vector.h"

namespace efEffect {

/// A burst of rings, sparks and streaks that lands all at once when its start delay is over.
class CReppa final : public CEmitter {
 public:
  CReppa(float size, double delay, math::Vector3 position);

  bool Update(double dt) override;

 private:
  math::Vector3 pos_;
  float size_;
};

}  // namespace efEffect

/// A blade of wind that lies flat and spins three times about a point off its middle while it flies from `from` to `to`
/// in `lifetime`, after `delay`.
efEffect::Particle SpawnFlyingBlade(math::Vector3 from, math::Vector3 to, float size, uint32_t color, double lifetime,
                                    double delay);

/// A blade that flies to `at` in `flight_time`, and a burst there as it arrives: blue with `blue`, otherwise pink.
void SpawnHeavyImpact(math::Vector3 from, math::Vector3 at, double flight_time, bool blue);

/// Three blades 0.1 s apart, and a burst as the first arrives.
void SpawnReppa(math::Vector3 from, math::Vector3 at, double flight_time);

/// A large orange burst at once.
void SpawnStarBurst(math::Vector3 position);

/// A disc that glows up under a blast of god power that fires upward.
void SpawnGodPowerGlow(math::Vector3 position);

/// Three flat rings and an explosion, all `delay` seconds from now.
void SpawnExplosionRings(math::Vector3 position, float size, double delay);
