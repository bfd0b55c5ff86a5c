#pragma once

#include "effect/kit/emitter.h"
#include "effect/lightning/beam.h"
#include "effect/list/effect_handle.h"
#include "platform/math/vector.h"

namespace efEffect {

/// A glowing head that flies from `from` to `to` in `travel_time` at the front of a red ribbon, dropping sparks. It
/// ends as the head arrives; the ribbon, an effect of its own, narrows away behind it and its head fades out 0.3 s
/// later.
class CByako final : public CEmitter {
 public:
  CByako(math::Vector3 from, math::Vector3 to, double travel_time, float size)
      : travelTime_(travel_time), head_(from), from_(from), to_(to), size_(size) {}

  bool Update(double dt) override;

 private:
  void MakeBeam();
  void Arrive();
  void DropSpark() const;

  bool done_ = false;
  double tailTime_ = 0.3;
  double travelTime_;
  math::Vector3 head_;
  math::Vector3 from_;
  math::Vector3 to_;
  float size_;
  EffectHandle<CEffectBeam> beam_;
  bool made_ = false;
};

}  // namespace efEffect

/// Two beams from `from` to `to` in `time`, amid streaks and flashes, and an explosion as they arrive.
void SpawnByako(math::Vector3 from, math::Vector3 to, float size, double time);
