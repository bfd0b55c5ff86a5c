#pragma once

#include <cstdint>

#include "effect/kit/emitter.h"
#include "platform/math/vector.h"

namespace efEffect {

/// Surrounds a singer for `duration`: streaks are drawn in from all sides, and rings pulse out. The alphas of the
/// colours play no part. What a holder sets applies to the particles that are made from then on.
class CAria final : public CEmitter {
 public:
  CAria(float size, math::Vector3 position, uint32_t ring_color, uint32_t color_a, uint32_t color_b, double duration);

  void SetPos(const math::Vector3& position) override { position_ = position; }
  void SetValue(float scale) override { scale_ = scale; }
  /// From 0 to 255.
  void SetShown(int alpha) override { alpha_ = static_cast<uint32_t>(alpha); }
  void SetActive(bool rings_on, int) override { ringsOn_ = rings_on; }

  bool Update(double dt) override;

 private:
  void EmitStreak(uint32_t color, float least_length, float least_breadth) const;

  double duration_;
  math::Vector3 position_;
  float size_;
  float scale_ = 1;
  uint32_t ringColor_;
  uint32_t colorA_;
  uint32_t colorB_;
  uint32_t alpha_ = 255;
  bool ringsOn_ = true;
};

}  // namespace efEffect

struct SAriaRequest {
  math::Vector3 position;
  float size = 0;
  float element = 0;   ///< 1 to 5 have colours of their own. Any other is white.
  float duration = 0;  ///< 0 stands for 1.2 s.
};

efEffect::CAria& SpawnAriaByElement(const SAriaRequest& request);
