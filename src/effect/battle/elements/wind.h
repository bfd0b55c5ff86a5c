#pragma once

#include <cstdint>

#include "effect/kit/emitter.h"
#include "effect/kit/particles.h"
#include "effect/list/slot.h"
#include "effect/resources/textures.h"
#include "platform/math/vector.h"

namespace efEffect {

/// A column of spinning rings that builds up from its base, six to a unit of height.
class CTornado final : public CEmitter {
 public:
  CTornado(float radius, float height, math::Vector3 base);

  bool Update(double dt) override;

 private:
  void EmitRing();

  EffectTextureList textures_{"wind_00", "wind_03"};
  math::Vector3 base_;
  float radius_;
  float height_;
  int emitted_ = 0;
  int ringCount_;
};

/// A gust that gathers for 0.3 s, bursts, and then pulses twice.
class CWindSonic final : public CEmitter {
 public:
  CWindSonic(float size, math::Vector3 position);

  bool Update(double dt) override;

 private:
  void Burst() const;
  void Pulse() const;

  math::Vector3 position_;
  float size_;
  int swirls_ = 0;
  int stage_ = 0;  ///< The burst and the pulses so far.
};

}  // namespace efEffect

/// Lies flat, turns once a second, and circles `centre` at half that rate.
efEffect::Particle SpawnWindRing(math::Vector3 centre, uint32_t color, float start_size, float end_size,
                                 float orbit_radius, float start_angle, Slot slot, double lifetime);

/// Faces the camera in front of everything, and turns once a second.
efEffect::Particle SpawnWindSwirl(math::Vector3 position, uint32_t color, float start_size, float end_size, Slot slot,
                                  double lifetime);

/// Lies on the ground, and turns slowly one way or the other.
efEffect::Particle SpawnWindDisc(math::Vector3 position, uint32_t color, float start_size, float end_size, Slot slot,
                                 double lifetime);
