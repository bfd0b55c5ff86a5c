/*
 * Ties an effect's life to its slot in the list, which holds one reference from registration to
 * removal.
 */
#include "effect/list/effect.h"

#include "effect/list/effect_list.h"
#include "effect/list/effect_slots.h"

CEffect::CEffect(int type, uint32_t update_mask, uint32_t draw_mask, double start_time)
    : type(type),
      updateMask(inMask2Update && update_mask != every_effect_mask ? second_effect_mask : update_mask),
      drawMask(draw_mask),
      volume(currentEffectVolume),
      time(start_time) {
  RegisterEffect();
}

CEffect::~CEffect() {
  if (IsRegistered()) LeaveSlot();  // The constructor of a derived class has thrown.
}

void CEffect::RegisterEffect() {
  if (IsRegistered()) return;
  // Drawing goes by slot index, so these two types skip freed slots and go to the end; others may
  // land before older effects.
  const bool drawn_in_creation_order = type == 1 || type == 2;
  index_ = drawn_in_creation_order ? EffectList().AppendEffectSlot(*this) : EffectList().AllocEffectSlot(*this);
  AddRef();
}

void CEffect::UnregisterEffect() {
  if (!IsRegistered()) return;
  // Comes before `Release`, which may destroy the effect.
  LeaveSlot();
  Release();
}

void CEffect::LeaveSlot() { EffectList().FreeEffectSlot(std::exchange(index_, no_index)); }
