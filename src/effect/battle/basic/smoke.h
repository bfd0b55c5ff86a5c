#pragma once

#include <cstdint>

#include "effect/kit/emitter.h"
#include "effect/resources/textures.h"
#include "platform/math/vector.h"

namespace efEffect {

/// A ring of dust that rolls out along the ground for 0.6 s, from `start_radius` to `size`.
class CSmoke final : public CEmitter {
 public:
  CSmoke(math::Vector3 position, float size, uint32_t color, double interval, float puff_factor, float start_radius)
      : position_(position),
        size_(size),
        color_(color),
        interval_(interval),
        puffFactor_(puff_factor),
        startRadius_(start_radius) {}

  bool Update(double dt) override;

  math::Vector3 driftVelocity;  ///< The wind.

 private:
  void EmitPuff(float progress) const;

  EffectTextureList textures_{"smoke"};
  math::Vector3 position_;
  float size_;
  uint32_t color_;
  double interval_;
  float puffFactor_;
  float startRadius_;
};

/// A thick grey cloud that boils up around a point for 1 / `speed` seconds.
class CSmokeBall final : public CEmitter {
 public:
  CSmokeBall(math::Vector3 position, double speed);

  bool Update(double dt) override;

 private:
  EffectTextureList textures_{"smoke_00"};
  math::Vector3 position_;
  double speed_;
  bool light_ = false;
};

}  // namespace efEffect
