#pragma once

#include "effect/list/effect_slots.h"

/// Finds an effect again for as long as it stands in the list, and never mistakes a later one for it.
///
///     if (CEffect* effect = handle.Find()) effect->SetPos(position);
template <std::derived_from<CEffect> Effect = CEffect>
class EffectHandle {
 public:
  EffectHandle() = default;
  explicit EffectHandle(Effect& effect) : index_(effect.Index()), generation_(EffectList().Generation(index_)) {}

  Effect* Find() const {
    return EffectList().Generation(index_) == generation_ ? static_cast<Effect*>(EffectList().At(index_)) : nullptr;
  }

  /// Ends the effect now, unless it has ended already.
  void Delete() const {
    if (Effect* effect = Find()) effect->UnregisterEffect();
  }

 private:
  int index_ = -1;
  uint64_t generation_ = 0;
};
