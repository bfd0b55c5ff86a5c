#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "effect/kit/emitter.h"
#include "effect/kit/models.h"
#include "effect/kit/particles.h"
#include "effect/model/effect_model.h"
#include "effect/resources/textures.h"
#include "platform/math/rect.h"
#include "platform/math/vector.h"

namespace efEffect {

/// A hemisphere of 25 crystals that shoot out of a point on the ground, glare, and shatter after `duration`.
class CGlaciation final : public CEmitter {
 public:
  CGlaciation(float size, double duration, math::Vector3 position);

  bool Update(double dt) override;
  /// While the ice stands, its glare. No caller: the field's glare pass asks no effect.
  void CollectGlare(std::vector<math::RectF>& glares) override;

 private:
  void GrowCrystal(math::Vector3 direction) const;
  void Twinkle() const;

  std::unique_ptr<CBillboard> glare_;  ///< Never drawn: only its rectangle counts.
  EffectTextureList textures_{"ice_00", "cross_00", "wind_00"};
  double duration_;
  math::Vector3 position_;
  float size_;
  size_t crystals_ = 0;
};

}  // namespace efEffect

/// A crystal that stands along `direction` for `lifetime`, grows to `length` in its first 15 %, and shatters, with
/// glows and a twinkle inside. Frost discs roll out of its foot when `frost_reach` is above 0; all of it starts after
/// `delay`. The crystal is handed back for what a caller adds to it.
efEffect::Model SpawnIcePillar(math::Vector3 foot, math::Vector3 direction, float length, double lifetime, float scale,
                               float frost_reach, double delay);

/// Five pillars that stand for 0.8 s, and shatter.
void SpawnIcePillars(math::Vector3 position, float size);

/// The `onEnd` of a crystal. Its `onEndData` is how far two shards fly besides its fragments; with 0 there are none.
bool ShatterIceCrystal(CEffectModel& crystal);

/// Blinks ten times on its way, and leaves after-images that last for `after_lifetime`.
efEffect::Particle SpawnIceShard(math::Vector3 target, uint32_t color, double lifetime, math::Vector3 start, float size,
                                 double after_lifetime);

/// A star with a halo, which swells and shrinks again.
void SpawnIceSparkle(math::Vector3 position, uint32_t color, float size, float angle, double lifetime, double delay);
