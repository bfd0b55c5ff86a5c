#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "effect/list/effect.h"

/// The storage of the effect list. Effects enter and leave it by themselves; others only read it.
class EffectSlots {
 public:
  /// Free slots count too.
  int Size() const { return static_cast<int>(slots_.size()); }

  /// Null for a slot that is free or does not exist.
  CEffect* At(int index) const { return Has(index) ? slots_[index].effect : nullptr; }

  /// Tells a slot's present effect from every other that has ever stood in the list. 0 when there is none.
  uint64_t Generation(int index) const { return Has(index) ? slots_[index].generation : 0; }

  int LiveCount(int type) const { return type >= 0 && type < effect_type_count ? liveCount_[type] : 0; }

  /// Takes the slot that was freed last, or a new one.
  int AllocEffectSlot(CEffect& effect);
  int AppendEffectSlot(CEffect& effect);
  void FreeEffectSlot(int index);

  /// Drops the storage. Every slot is free.
  void ResetEffectList();

 private:
  struct Slot {
    CEffect* effect = nullptr;
    uint64_t generation = 0;
  };

  bool Has(int index) const { return index >= 0 && index < Size(); }
  int Occupy(int index, CEffect& effect);

  std::vector<Slot> slots_;
  std::vector<int> free_indices_;
  std::array<int, effect_type_count> liveCount_{};
  uint64_t last_generation_ = 0;
};

EffectSlots& EffectList();
