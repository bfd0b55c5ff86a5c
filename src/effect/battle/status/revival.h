#pragma once

#include <cstdint>

#include "effect/kit/emitter.h"
#include "effect/resources/textures.h"
#include "platform/math/vector.h"

namespace efEffect {

/// White crosses and glows that spin up out of a unit for 7/17 s, as a bad condition is cured. With an `area` above 1
/// they rise three times as thick from a disc of that radius instead.
class CCureBadStatus final : public CEmitter {
 public:
  /// Its particles are a quarter of `size`.
  CCureBadStatus(float size, math::Vector3 position, float area);

  bool Update(double dt) override;

 private:
  math::Vector3 RandomStart() const;

  EffectTextureList textures_{"ball_03", "cross_00"};
  math::Vector3 pos_;
  float size_;
  float area_;
};

/// A unit brought back: two light columns, crosses that fall for a second, a flash at 1.2 s and ten pairs of wind
/// discs, 0.1 s apart.
class CRevival final : public CEmitter {
 public:
  CRevival(float scale, math::Vector3 position);

  bool Update(double dt) override;

 private:
  void EmitCross() const;
  void Flash() const;

  math::Vector3 pos_;
  float scale_;
  int discCount_ = 0;
  int sparkleRepeats_ = 1;    ///< Pairs of sparkles around the flash.
  bool flashVariant_ = true;  ///< Otherwise darker, and without the flash.
};

}  // namespace efEffect

/// Sixty blue streaks that fall onto a disc of radius `area`, and the cure 0.6 s later.
void SpawnCureBadStatus(math::Vector3 position, float area);
