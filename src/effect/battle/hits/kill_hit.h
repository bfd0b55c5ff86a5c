#pragma once

#include <cstdint>

#include "effect/kit/emitter.h"
#include "platform/math/vector.h"

namespace efEffect {

/// An X of two crossed slashes that stretch to `size` and thin out, shown three times 0.04 s apart.
class CKillHit final : public CEmitter {
 public:
  /// `angle` turns the X, `thickness` is a factor on the slashes' height.
  CKillHit(float size, math::Vector3 position, float angle, float thickness)
      : pos_(position), size_(size), angle_(angle), thickness_(thickness) {}

  bool Update(double dt) override;

 private:
  math::Vector3 pos_;
  float size_;
  uint32_t color_ = 0x78969632;
  float angle_;
  float thickness_;
  int flashes_ = 0;
};

}  // namespace efEffect

/// The blow that finishes a unit: rings, a hit sprite, streaks and the X.
void SpawnKillHit(math::Vector3 position, float size);

/// The same with a thunder ball.
void SpawnKillHitThunder(math::Vector3 position, float size);

/// A blue thunder ball, with its sounds.
void SpawnThunderBallHit(math::Vector3 position, float size);
