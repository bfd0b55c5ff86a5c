#pragma once

#include <cstdint>
#include <optional>

#include "effect/kit/emitter.h"
#include "effect/kit/particles.h"
#include "platform/math/vector.h"

namespace efEffect {

/// Two rings that spread for 0.6 s, turning against each other, and blades of wind for `duration`.
class CRotateHit final : public CEmitter {
 public:
  CRotateHit(float size, math::Vector3 position, uint32_t color, double duration);

  bool Update(double dt) override;

 private:
  math::Vector3 position_;
  float size_;
  double duration_;
};

}  // namespace efEffect

/// `channels` are red, green, blue and alpha, and are limited to 0 to 1.
efEffect::CRotateHit& SpawnRotateHit(math::Vector3 position, float size, double duration, math::Vector4 channels);

/// Faces along `axis`. Without one it lies on the ground.
efEffect::Particle SpawnWindBlade(float angle, uint32_t color, std::optional<math::Vector3> axis, double lifetime,
                                  math::Vector3 position, float start_size, float end_size);
