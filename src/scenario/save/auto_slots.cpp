#include "scenario/save/auto_slots.h"

#include "base/time/timer.h"
#include "scenario/save/slot_table.h"

namespace {

constexpr double same_save_point_seconds = 1.0;

}  // namespace

void FindNewestAutoSave() {
  const int newest = NewestSlot(first_auto_slot, last_auto_slot);
  AutoSaves.current = newest == no_slot ? last_auto_slot : newest;
  if (newest == no_slot) return;

  // Saves of one time may have gone round the end, and then those at the start are the later ones.
  const auto& table = SaveSlotTable();
  for (int slot = first_auto_slot; slot <= last_auto_slot; ++slot) {
    if (!table[slot].used) continue;
    if (table[slot].time != table[newest].time) break;
    AutoSaves.current = slot;
  }
}

int CurrentAutoSaveSlot() {
  if (AutoSaves.current == no_slot) FindNewestAutoSave();
  return AutoSaves.current;
}

int NextAutoSaveSlot() {
  const int current = CurrentAutoSaveSlot();
  if (current == AutoSaves.loaded_slot && GetAppTime() - AutoSaves.load_time < same_save_point_seconds) return current;
  AutoSaves = {.current = current < last_auto_slot ? current + 1 : first_auto_slot};
  return AutoSaves.current;
}
