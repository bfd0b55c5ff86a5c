#pragma once

#include "base/object/ref.h"
#include "effect/kit/emitter.h"
#include "effect/lightning/beam.h"
#include "platform/math/vector.h"

namespace efEffect {

/// A glowing head that leaves one unit upward, bends towards the other and drags a beam behind it, shedding motes. It
/// ends as the head arrives; the beam and the head fade out after it.
class CDrain final : public CEmitter {
 public:
  /// `speed` is how soon, in turns a second, the head stops rising and heads straight for `to`. Blue, or else purple.
  CDrain(float size, math::Vector3 from, math::Vector3 to, bool blue, double speed);

  bool Update(double dt) override;

 private:
  struct Colors {
    uint32_t beam, head, motes;
  };

  const Colors& Palette() const;
  void MakeBeam();
  void Fly(double dt);
  void Arrive();
  void ShedMote() const;

  math::Vector3 head_;
  math::Vector3 target_;
  math::Vector3 swerve_;  ///< The way it first goes: mostly up.
  float size_;
  double speed_;
  Ref<CEffectBeam> beam_;  ///< The list owns it too, and it outlives the stream.
  bool blue_;
  bool arrived_ = false;
};

}  // namespace efEffect

// Three streams, a tenth of a second apart, `delay` seconds from now.
void SpawnDrainBlue(math::Vector3 from, math::Vector3 to, float size, double delay);
void SpawnDrainPurple(math::Vector3 from, math::Vector3 to, float size, double delay);
/// At once, and with a sound of its own.
void SpawnDrainPurpleNow(math::Vector3 from, math::Vector3 to, float size);
