#pragma once

#include <string>
#include <string_view>

#include "effect/kit/emitter.h"
#include "platform/math/vector.h"

namespace efEffect {

/// Petals that burst up from a point, flutter down and lie on the ground until they fade, ten every hundredth of a
/// second. It ends with its last petal, of ten for each unit of `size`.
class CSakura final : public CEmitter {
 public:
  /// `ground` is the height on which the petals come to rest.
  CSakura(std::string_view texture, math::Vector3 position, float size, float ground);

  bool Update(double dt) override;

 private:
  void EmitPetal() const;

  std::string texture_;
  math::Vector3 position_;
  float petalSize_ = 0.5f;
  uint32_t color_ = 0xD2FFFFFF;
  float spread_;
  int petalTotal_;
  int petalCount_ = 0;
  float groundY_;
};

}  // namespace efEffect

/// A healing on a unit, `height` tall, with two bursts of petals from its top.
void SpawnSakuraHeal(math::Vector3 position, float size, float height);

/// A healing of an area of radius `size`, with three bursts of petals.
void SpawnSakuraAreaHeal(math::Vector3 position, float size, float height);

/// A healing on a unit, `height` tall, that also cures its bad conditions.
void SpawnHealAndCure(math::Vector3 position, float size, float height);

/// Drops of light that fall onto a disc, and flashes that come lower and lower, before a healing.
void SpawnHealingRain(math::Vector3 position, float radius, float height);
