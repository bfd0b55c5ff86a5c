#pragma once

#include <cstdint>

#include "effect/kit/emitter.h"
#include "platform/math/vector.h"

namespace efEffect {

/// Three quick cuts across the screen at `angle`, which thin out as they stretch to `length`.
class CKnifeSkill final : public CEmitter {
 public:
  CKnifeSkill(float length, math::Vector3 position, uint32_t color, float angle, float thickness)
      : position_(position), length_(length), color_(color), angle_(angle), thickness_(thickness) {}

  bool Update(double dt) override;

 private:
  math::Vector3 position_;
  float length_;
  uint32_t color_;
  float angle_;
  float thickness_;  ///< A factor.
  int count_ = 0;
};

}  // namespace efEffect

/// The cuts amid sparks, rings and motes, without a sound.
efEffect::CKnifeSkill& SpawnKnifeSlash(math::Vector3 position, uint32_t color, float size, float length, float angle);

// Whole hits of growing weight. The last two cut nearly upright.
efEffect::CKnifeSkill& SpawnKnifeSkillHit(math::Vector3 position, float size, float angle);
void SpawnKnifeSkillHitHeavy(math::Vector3 position, float size);
void SpawnKnifeSkillHitBurst(math::Vector3 position, float size);

/// `count` slashes, `interval` seconds apart, each at a random point of a ring around the position, with a sound. With
/// `with_streaks`, streaks fly out of each.
void SpawnKnifeSkill(bool with_streaks, double interval, math::Vector3 position, int count, float size);
