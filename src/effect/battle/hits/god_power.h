#pragma once

#include "effect/kit/emitter.h"
#include "platform/math/vector.h"

namespace efEffect {

/// A blast that gathers for 0.9 s in six cones, and then fires along a direction: a spear, a ring of sparks, a stream
/// of orbs in changing colours and three rings that rush back to the origin.
class CGodPower final : public CEmitter {
 public:
  /// `direction` need not be a unit vector.
  CGodPower(float size, math::Vector3 origin, math::Vector3 direction);

  bool Update(double dt) override;

 private:
  static constexpr double burst_time = 0.9;

  void Burst() const;
  void EmitOrb();
  void EmitRing();

  math::Vector3 origin_;
  math::Vector3 direction_;
  float size_;
  int orbCount_ = 0;
  int ringCount_ = 0;
};

}  // namespace efEffect
