#pragma once

#include <cstdint>

#include "effect/kit/emitter.h"
#include "platform/math/vector.h"

/// A crackling ball that throws short bolts and sparks for about half of `duration`. The bolts reach further and
/// further, to a length that grows with the square of `size`; `thickness` is a factor on their width.
class CThunderBall final : public efEffect::CEmitter {
 public:
  CThunderBall(math::Vector3 position, bool blue, double duration, float size, float thickness);

  bool Update(double dt) override;

  bool sparks = true;

 private:
  void ThrowBolt(double moment) const;
  void ThrowSpark() const;

  math::Vector3 pos_;
  bool blue_;
  double duration_;
  float size_;
  float jitterFactor_;
  float unit_;
  int64_t ticks_ = 0;
};
