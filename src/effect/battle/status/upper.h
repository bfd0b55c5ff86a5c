#pragma once

#include <cstdint>

#include "effect/kit/emitter.h"
#include "effect/list/slot.h"
#include "platform/math/vector.h"

namespace efEffect {

/// A short column of spinning cones with sparks that shoot upward, for a strength that rises. It ends with its 60th
/// spark, after 0.3 s. A black colour in the additive slot takes the colours of the rainbow in turn.
class CUpper final : public CEmitter {
 public:
  /// `scale` stretches its height; 0 stands for 1.
  CUpper(float size, math::Vector3 position, uint32_t color, float scale, bool with_sound, Slot slot);

  void SetPos(const math::Vector3& position) override { pos_ = position; }

  bool Update(double dt) override;

 private:
  bool Rainbow() const;
  void EmitCone() const;
  void EmitSpark() const;

  math::Vector3 pos_;
  float size_;
  uint32_t color_;
  int sparkCount_ = 0;
  float scale_;
  Slot slot_;
};

}  // namespace efEffect
