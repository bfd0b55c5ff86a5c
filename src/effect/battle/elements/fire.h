#pragma once

#include <cstdint>
#include <optional>

#include "effect/kit/emitter.h"
#include "effect/kit/particles.h"
#include "effect/list/slot.h"
#include "effect/resources/textures.h"
#include "platform/math/vector.h"

namespace efEffect {

/// Half a second of flame: smoke that boils up, embers that hop outward, and up to two cones of fire on a ring.
class CFire final : public CEmitter {
 public:
  struct Settings {
    math::Vector3 position;  ///< Its foot.
    float smokeSize = 0;
    float coneSize = 0;  ///< 0 or less for no cones.
    float emberSize = 0;
    float emberSpread = 0;  ///< How far the embers hop.
    int emberCount = 0;
    uint32_t smokeColour = 0;  ///< Of the smoke, the ring and the cones.
    uint32_t emberColour = 0;
    bool lowSlot = false;  ///< The smoke and the cones cover as well as glow.
    double emberInterval = 0;
    double emberLifetime = 0;
  };

  explicit CFire(const Settings& settings) : settings_(settings) {}

  bool Update(double dt) override;

 private:
  Slot SmokeSlot() const { return settings_.lowSlot ? Slot::Overlay : Slot::Additive; }
  void EmitEmber();
  void EmitCone();

  EffectTextureList textures_{"smoke_00"};
  Settings settings_;
  int coneDone_ = 0;
  int emberDone_ = 0;
};

}  // namespace efEffect

/// A fire of the given power, 1 to 9, with louder sounds from 5 and from 7 on.
void SpawnFireBurst(math::Vector3 position, float power);

/// A puff that boils up `size` high, and `spread` times that far out. It drifts along `direction` and then back. A
/// positive `start_time` starts it part-way. Its masks are 1, whoever makes it.
efEffect::Particle SpawnFireSmoke(math::Vector3 position, uint32_t color, float size,
                                  std::optional<math::Vector3> direction, bool depth_test, float spread, Slot slot,
                                  double lifetime, double start_time);

/// A puff that covers what lies behind it, and rises `up` high.
efEffect::Particle SpawnRisingSmokeSimple(math::Vector3 position, uint32_t color, float size, float up,
                                          double lifetime);
