#pragma once

#include <cstdint>

#include "effect/kit/emitter.h"
#include "platform/math/vector.h"

namespace efEffect {

/// A circle of runes that turns slowly on the ground, `spin` radians a second.
class CMagicSquare final : public CEmitter {
 public:
  CMagicSquare(math::Vector3 position, uint32_t color, float spin, double duration, float size)
      : position_(position), color_(color), spin_(spin), duration_(duration), size_(size) {}

  void SetPos(const math::Vector3& position) override { position_ = position; }

  /// While it is shown, it outlasts its duration.
  void SetShown(int shown) override { ending_ = shown == 0; }

  bool Update(double dt) override;

 private:
  math::Vector3 position_;
  uint32_t color_;
  float spin_;
  double duration_;
  float size_;
  bool ending_ = true;
};

}  // namespace efEffect
