#include "effect/list/effect_list.h"

#include "effect/list/effect_slots.h"
#include "effect/resources/textures.h"
#include "effect/sound/repeat_guard.h"

namespace {

/// Lends an effect's mask and volume to the effects and sounds that it starts.
class InsideEffect {
 public:
  explicit InsideEffect(const CEffect& effect) : outer_volume_(std::exchange(currentEffectVolume, effect.volume)) {
    if (effect.updateMask & second_effect_mask) inMask2Update = true;
  }

  ~InsideEffect() {
    inMask2Update = false;
    currentEffectVolume = outer_volume_;
  }

 private:
  int outer_volume_;
};

}  // namespace

bool UpdateEffect(CEffect& effect) {
  double dt = effect.updateMask & globalUpdateMask ? frameDt : 0;
  if (effect.time < 0) {
    effect.time += dt;
    if (effect.time < 0) return true;
    dt = std::exchange(effect.time, 0);
  }
  if (!effect.started) dt = 0;

  const InsideEffect inside(effect);
  const Ref<CEffect> until_it_returns(&effect);
  effect.time += dt;
  const bool alive = effect.Update(dt);
  effect.started = true;
  if (!alive) effect.UnregisterEffect();
  return alive;
}

void UpdateAllEffects(double dt) {
  frameDt = dt;
  for (int index = 0, size = EffectList().Size(); index < size; ++index) {
    if (CEffect* effect = EffectList().At(index)) UpdateEffect(*effect);
  }
  if (dt != 0) UpdateSeRepeatGuard(dt);
  frameDt = 0;
}

void ClearAllEffects() {
  // A destructor may create an effect in a slot that has been passed, so go round until none is left.
  for (bool found = true; std::exchange(found, false);) {
    for (int index = 0; index < EffectList().Size(); ++index) {
      CEffect* const effect = EffectList().At(index);
      if (effect) effect->UnregisterEffect();
      found |= effect != nullptr;
    }
  }
  EffectList().ResetEffectList();
  ClearSeRepeatGuard();
  ForgetEffectTextures();
  currentEffectVolume = full_effect_volume;
}
