#pragma once

#include <cstdint>

#include "effect/kit/emitter.h"
#include "effect/kit/particles.h"
#include "effect/resources/textures.h"
#include "platform/math/vector.h"

namespace efEffect {

/// Recovery on a unit: twinkling crosses climb a narrowing double spiral for 7/15 s, burst out of its top and fall
/// back, and then sparkles flash around it for `sustain_ticks` twentieths of a second. Without sparkles it ends with
/// the burst. What it has made outlives it.
class CHealing : public CEmitter {
 public:
  /// `radius` and `height` are those of the spiral. A colour whose alpha is 0 shows nothing.
  CHealing(float radius, float height, math::Vector3 position, float scale, uint32_t color, int sustain_ticks,
           float ring_size);

  void SetPos(const math::Vector3& position) override { position_ = position; }
  /// The alpha from 0 to 255 of the crosses made from then on. 0 ends it.
  void SetShown(int alpha) override { alpha_ = alpha; }

  bool Update(double dt) override;

 protected:
  static constexpr double rise_time = 7.0 / 15;

  /// The rise, the burst and the sparkles, whatever the alpha.
  bool Run(double dt);

  /// The crosses of the rise, for this update.
  virtual void Rise(double dt) const;
  /// The crosses that burst out of the top as the rise ends.
  virtual void Fountain() const;
  /// Where a sparkle flashes, from the middle of the height.
  virtual math::Vector3 SparkleOffset() const;

  /// A camera-facing cross in the colour that twinkles ten times while it lives.
  Particle Cross(math::Vector3 position) const;

  math::Vector3 position_;
  float radius_;
  float height_;

 private:
  void Close() const;
  bool Sparkle(double dt);

  EffectTextureList textures_{"cross_00", "cross_01", "circle_01"};
  float scale_;
  uint32_t rgb_;
  int alpha_;
  double sustainClock_ = 0;
  int sustainTicks_;
  int sustainDone_ = 0;
  float ringSize_;  ///< Of the sparkle that closes the rise; 0 or less for none.
};

/// The same over a whole area: the crosses rise from a disc of `radius` instead of climbing a spiral, and six rounds
/// of sparkles flash around it. It is always pale blue. An alpha of 0 does not end it: its crosses are then unseen, and
/// its sparkles still flash.
class CAreaHealing final : public CHealing {
 public:
  CAreaHealing(float radius, float height, math::Vector3 position, float scale, float ring_size);

  bool Update(double dt) override { return Run(dt); }

 private:
  void Rise(double dt) const override;
  void Fountain() const override {}
  math::Vector3 SparkleOffset() const override;
};

}  // namespace efEffect
