#pragma once

#include <cstdint>

#include "effect/kit/emitter.h"
#include "platform/math/vector.h"

namespace efEffect {

/// Red rings that tear open across the screen amid sparks. It ends with its first update, which makes the particles.
class CShearHit final : public CEmitter {
 public:
  CShearHit(float size, math::Vector3 position);

  bool Update(double dt) override;

 private:
  math::Vector3 position_;
  float size_;
};

}  // namespace efEffect

/// Two dozen sparks that fly 0.9 to 1.8 times `spread` far. The colour's alpha plays no part.
void SpawnBallSpray(math::Vector3 position, uint32_t color, float spread);

/// A shear in a ball of fire, with a shock wave.
void SpawnShearHit(math::Vector3 position, float size);

/// A great explosion, with rays across the screen.
void SpawnShearBlast(math::Vector3 position, float size);
