#pragma once

#include <cstdint>

#include "effect/kit/emitter.h"
#include "effect/kit/particles.h"
#include "platform/math/vector.h"

namespace efEffect {

/// Drives cones, blades of wind and sparks along a unit vector for 0.35 s, nearly twelve times `size` far.
/// Its opening cones and its sounds do not wait for a delayed start.
class CSkillHit10 final : public CEmitter {
 public:
  CSkillHit10(float size, math::Vector3 position, math::Vector3 direction);

  bool Update(double dt) override;

 private:
  math::Vector3 PlaceAt(float progress) const;
  void EmitCone(float progress) const;
  void EmitBlade(float progress) const;
  void EmitStreak() const;
  void EmitSparks(float progress) const;

  math::Vector3 position_;
  math::Vector3 direction_;
  float length_;
  float size_;
};

}  // namespace efEffect

/// One that strikes upward out of two rings on the ground.
void SpawnSkillHit10(math::Vector3 position, float size, double delay);

/// The same, with two rings of dust that roll out from under it.
void SpawnSkillHitSmoke(math::Vector3 position, float size);

/// Three green cuts at `angle` that line up across the screen, 0.025 s apart. Answers that step, for the caller's own
/// delays.
double SpawnHitFlashTriple(math::Vector3 position, float size, float angle);

/// Flies about `spread` far in any direction.
efEffect::Particle SpawnSpark(bool depth_test, double lifetime, math::Vector3 position, uint32_t rgb, float spread,
                              float size);
