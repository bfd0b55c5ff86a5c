#pragma once

#include <cstdint>

#include "effect/kit/emitter.h"
#include "platform/math/vector.h"

namespace efEffect {

/// Sixty streaks in `color` that rain down through a unit, one every 0.015 s. A holder may move it while it rains.
class CDowner final : public CEmitter {
 public:
  /// `height` stretches the rain upward, `scale` outward.
  CDowner(float height, float scale, math::Vector3 position, uint32_t color);

  void SetPos(const math::Vector3& position) override { pos_ = position; }

  bool Update(double dt) override;

 private:
  void EmitStreak() const;

  math::Vector3 pos_;
  float height_;
  float scale_;
  uint32_t color_;
  int emitted_ = 0;
};

}  // namespace efEffect

/// Forty crosses that blink from high above down to the unit over 0.8 s, and the rain that follows them.
efEffect::CDowner& SpawnDownerCrosses(math::Vector3 position, float size);

/// Five webs that spread over a unit one after another, with sounds.
void SpawnSpiderWebs(math::Vector3 position, float size);

/// The webs, after rings, a wide faint web and rays that shoot out of the unit.
void SpawnSpiderWebBind(math::Vector3 position, float size);

/// Three purple rings on the ground that spiral in onto a unit in 1.2 s, and then shrink away.
void SpawnConvergingRings(math::Vector3 position, float size);
