/*
 * Keeps a row for each slot in memory, filled from the save files on first use, so that later
 * look-ups and the search for the newest save need no file access.
 */
#include "scenario/save/slot_table.h"

#include <optional>

#include "base/files/file_access.h"

namespace {

std::optional<std::array<SaveSlotInfo, slot_count>> slot_table;

std::array<SaveSlotInfo, slot_count> ReadSaveSlotTable() {
  std::array<SaveSlotInfo, slot_count> table;
  for (int slot = 0; slot < slot_count; ++slot) table[slot] = ReadSaveSlotInfo(slot);
  return table;
}

}  // namespace

std::array<SaveSlotInfo, slot_count>& SaveSlotTable() {
  if (!slot_table) slot_table = ReadSaveSlotTable();
  return *slot_table;
}

void ForgetSaveSlotTable() { slot_table.reset(); }

SaveSlotInfo ReadSaveSlotInfo(int slot) {
  const std::string path = SaveSlotPath(slot);
  const auto file = FindFile(path);
  const auto header = file ? ReadSaveHeader(path) : std::nullopt;
  // A file of another build kind counts as an empty slot, so saving over it asks for no consent.
  if (!header || header->total_size == 0 || header->BuildKind() != save_build_kind) return {};
  return {.header = *header, .time = file->write_time, .used = true};
}

int NewestSlot(int first, int last) {
  const auto& table = SaveSlotTable();
  int newest = no_slot;
  for (int slot = first; slot <= last; ++slot) {
    // Testing for `no_slot` first keeps -1 from becoming an index.
    if (table[slot].used && (newest == no_slot || table[slot].time >= table[newest].time)) newest = slot;
  }
  return newest;
}
