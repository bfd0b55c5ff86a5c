#pragma once

#include <cstdint>

#include "effect/kit/emitter.h"
#include "effect/list/slot.h"
#include "effect/resources/textures.h"
#include "platform/math/vector.h"

namespace efEffect {

/// Rays that shoot out of a point across the screen, one every `interval` seconds.
class CConcentrate final : public CEmitter {
 public:
  CConcentrate(math::Vector3 position, uint32_t color, Slot slot, double duration, double interval, float length,
               float width)
      : position_(position),
        color_(color),
        slot_(slot),
        duration_(duration),
        interval_(interval),
        length_(length),
        width_(width) {}

  bool Update(double dt) override;

  bool inward = false;  ///< The rays collapse into the point instead.

 private:
  void EmitRay() const;

  EffectTextureList textures_{"ball_03", "ball_05"};
  math::Vector3 position_;
  uint32_t color_;
  Slot slot_;
  double duration_;
  double interval_;
  float length_;
  float width_;
};

}  // namespace efEffect
