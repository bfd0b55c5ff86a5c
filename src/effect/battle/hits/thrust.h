#pragma once

#include <cstdint>

#include "effect/kit/emitter.h"
#include "effect/resources/textures.h"
#include "platform/math/vector.h"

namespace efEffect {

/// A spear of cones that runs on from `origin` along a unit vector for 0.35 s, in blue or in red.
class CHitThrust : public CEmitter {
 public:
  bool Update(double dt) override;

 protected:
  /// `red_stream_rim` is the colour at the rim of the running cones, unless it is blue.
  CHitThrust(float scale, math::Vector3 origin, math::Vector3 direction, bool blue, uint32_t red_stream_rim);

 private:
  struct Colors {
    uint32_t tip, tip_rim, stream, stream_rim, streak, ring;
  };

  void EmitTipCone(float sense) const;
  void EmitStreamCone() const;
  void EmitStreakAndRing();

  EffectTextureList textures_{"ball_02", "explo_00", "circle_11", "effect06", "effect09"};
  math::Vector3 origin_;
  math::Vector3 direction_;
  float scale_;
  Colors colors_;
  int ringCount_ = 0;
};

/// Plays its own sounds. Its running cones have a blue rim in either colour.
class CHitThrust2 final : public CHitThrust {
 public:
  CHitThrust2(float scale, math::Vector3 origin, math::Vector3 direction, bool blue);
};

/// Silent.
class CHitThrust3 final : public CHitThrust {
 public:
  CHitThrust3(float scale, math::Vector3 origin, math::Vector3 direction, bool blue);
};

}  // namespace efEffect

// These thrust along the ground. `angle` turns from the z axis towards the x axis.

/// A bare red one.
void SpawnThrustAt(math::Vector3 position, float size, float angle, double delay);

// Amid rings and sparks.
void SpawnThrustHitBlue(math::Vector3 position, float size, float angle);
void SpawnThrustHitRed(math::Vector3 position, float size, float angle);

/// Stone chips, rings and a red spear, with the din of breaking rock.
void SpawnRockThrust(math::Vector3 position, float size, float angle);

/// Two dozen thin lines that slide outward across the screen. An `rgb` of 0 stands for white.
void SpawnSparkRing(math::Vector3 position, uint32_t rgb, float size);
