#pragma once

#include <cstdint>

#include "effect/kit/emitter.h"
#include "effect/kit/models.h"
#include "effect/list/slot.h"
#include "platform/math/vector.h"

namespace efEffect {

/// A blast of domes, cones and rings that opens in its first update, and discs of wind that roll out of it for 0.75 s.
class CExplosion final : public CEmitter {
 public:
  CExplosion(float size, math::Vector3 position, bool with_sound)
      : pos_(position), size_(size), withSound_(with_sound) {}

  bool Update(double dt) override;

 private:
  void Blast() const;
  void EmitWind() const;

  math::Vector3 pos_;
  float size_;
  bool withSound_;
  bool blasted_ = false;
};

}  // namespace efEffect

/// A dome that swells to `size` with its texture running up it, and fades towards its lower edge.
efEffect::Model SpawnDomeWave(math::Vector3 position, uint32_t color, float size, double lifetime, Slot slot);
