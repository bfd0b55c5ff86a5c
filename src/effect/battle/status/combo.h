#pragma once

#include <cstdint>

#include "effect/kit/emitter.h"
#include "effect/kit/models.h"
#include "effect/list/slot.h"
#include "platform/math/vector.h"

namespace efEffect {

/// Flares up at a unit's feet for 0.4 s when attacks link: a ring and four collapsing cones in `color`, and rising
/// lines and three spreading rings in `color2`.
class CCombo final : public CEmitter {
 public:
  CCombo(float size, math::Vector3 position, uint32_t color, uint32_t color2, bool play_sound, Slot slot);

  bool Update(double dt) override;

 private:
  Model Funnel(const RingShape& shape, uint32_t color, double opacity, float repeats) const;
  void EmitCone();
  void EmitFlatRing();

  math::Vector3 centre_;
  float size_;
  uint32_t color_;
  uint32_t color2_;
  Slot slot_;
  int conesMade_ = 0;
  int flatsMade_ = 0;
};

}  // namespace efEffect

// A glowing combo over a pale or a dark one, amid rising sparks.
void SpawnComboBlue(math::Vector3 position, bool play_sound, float scale);
void SpawnComboRed(math::Vector3 position, bool play_sound, float scale);

/// The same in red over orange, both glowing. What it makes is advanced with the second mask.
void SpawnComboOrange(math::Vector3 position, float size);

/// One combo in the colours of an element from 1 to 6, or in grey. It is advanced with the second mask.
void SpawnElementCombo(math::Vector3 position, int element, float size);
