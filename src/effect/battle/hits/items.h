#pragma once

#include "effect/kit/emitter.h"
#include "platform/math/vector.h"

namespace efEffect {

/// A frying pan that falls onto a unit from 40 units up in 0.5 s and bursts as it lands, and again 0.12 s later.
class CMorningShot final : public CEmitter {
 public:
  CMorningShot(float size, math::Vector3 position);

  bool Update(double dt) override;

 private:
  void Bounce() const;

  double fallTime_ = 0.5;
  math::Vector3 pos_;
  float size_;
};

}  // namespace efEffect

/// A pink heart that swells, in a flash.
void SpawnHeart(math::Vector3 position, float size);

/// A rotating hit, and blows that land on the eight cells around it.
void SpawnImpactGrid(math::Vector3 position, float size);

/// Twelve blows on a cross around the position in three waves 0.1 s apart, from the nearest cells outward.
void SpawnBlastWaves(math::Vector3 position, float size);
