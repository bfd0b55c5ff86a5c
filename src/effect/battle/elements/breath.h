#pragma once

#include <cstdint>

#include "effect/kit/emitter.h"
#include "platform/math/vector.h"

namespace efEffect {

/// One stream of puffs, which are small at the mouth and reach `size` at the target.
class CFireBreath final : public CEmitter {
 public:
  CFireBreath(math::Vector3 from, math::Vector3 to, uint32_t color, float size, double delay);

  bool Update(double dt) override;

 private:
  double travel_;  ///< Seconds from the mouth to the target.
  math::Vector3 from_;
  math::Vector3 to_;
  float size_;
  uint32_t color_;
};

}  // namespace efEffect

// A stream for each whole 0.2 s of `duration`, and at least one.
void SpawnFireBreathOrange(math::Vector3 from, math::Vector3 to, float size, double duration);
void SpawnFireBreathBlue(math::Vector3 from, math::Vector3 to, float size, double duration);
void SpawnFireBreathYellow(math::Vector3 from, math::Vector3 to, float size, double duration);
void SpawnFireBreathGreen(math::Vector3 from, math::Vector3 to, float size, double duration);
