/*
 * Hands out slots, reusing freed ones, and stamps each occupant with a new generation number.
 */
#include "effect/list/effect_slots.h"

int EffectSlots::AllocEffectSlot(CEffect& effect) {
  if (free_indices_.empty()) return AppendEffectSlot(effect);
  const int index = free_indices_.back();
  free_indices_.pop_back();
  return Occupy(index, effect);
}

int EffectSlots::AppendEffectSlot(CEffect& effect) {
  slots_.emplace_back();
  return Occupy(Size() - 1, effect);
}

int EffectSlots::Occupy(int index, CEffect& effect) {
  ++liveCount_.at(effect.type);
  // The first stamp is 1, so 0 can stand for an empty slot.
  slots_[index] = {&effect, ++last_generation_};
  return index;
}

void EffectSlots::FreeEffectSlot(int index) {
  // Reads the type through the slot, so it must precede the clearing, and the slot must be
  // occupied.
  --liveCount_[slots_[index].effect->type];
  slots_[index] = {};
  free_indices_.push_back(index);
}

void EffectSlots::ResetEffectList() {
  // The generation counter runs on, so that old handles don't match newcomers.
  slots_ = std::vector<Slot>();
  free_indices_.clear();
}

EffectSlots& EffectList() {
  static auto* const list = new EffectSlots;  // Outlives every static that holds an effect.
  return *list;
}
