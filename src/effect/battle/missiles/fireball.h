#pragma once

#include <cstdint>

#include "effect/kit/emitter.h"
#include "platform/math/vector.h"

namespace efEffect {

/// A ball of smoke that flies from `from` to `to` in `flight_time`, shrinking, and leaves after-images and a trail of
/// puffs.
class CFireball final : public CEmitter {
 public:
  CFireball(math::Vector3 from, math::Vector3 to, uint32_t color, double flight_time, float size);

  bool Update(double dt) override;

 private:
  double flightTime_;
  math::Vector3 from_;
  math::Vector3 to_;
  float size_;
  uint32_t color_;
};

}  // namespace efEffect

/// A muzzle flash and a spray of puffs at `from`, a fireball, and a fire at `to` as it arrives after `flight_time`:
/// orange with `orange`, otherwise blue.
void SpawnFireball(math::Vector3 from, math::Vector3 to, double flight_time, bool orange);
