#pragma once

#include <cstdint>

#include "effect/kit/emitter.h"
#include "effect/kit/particles.h"
#include "platform/math/vector.h"

namespace efEffect {

/// A spiral of flames that climbs twice around an axis twelve times `size` high, with smoke and six bursts of flame
/// around its foot. It opens with three shock waves on the ground.
class CFireStorm final : public CEmitter {
 public:
  CFireStorm(float size, math::Vector3 position);

  bool Update(double dt) override;

 private:
  void EmitFlame();
  void EmitSmoke() const;
  void EmitBurst();

  math::Vector3 pos_;
  float size_;
  float radius_;
  float height_;
  int flameCount_ = 0;
  int flameTotal_;
  int burstCount_ = 0;
};

}  // namespace efEffect

/// A puff that rises `rise` high, and stretches upward `stretch` times as far as it widens.
efEffect::Particle SpawnRisingSmoke(math::Vector3 position, uint32_t color, float size, float rise, float stretch,
                                    double lifetime);

/// A column of flame `height` high that shoots up as it narrows, and eight embers thrown out of it.
void SpawnFlameBurst(math::Vector3 position, float width, float height, double lifetime);

/// How a column of flame looks: the pull on its embers, and whether what stands before it hides it.
struct FlameJetStyle {
  float gravity;
  bool depth_test;
};

/// The same in a style of its own. A negative `start_time` delays it; a positive one starts it part-way.
void SpawnFlameJet(const FlameJetStyle& style, math::Vector3 position, float width, float height, double lifetime,
                   double start_time);
