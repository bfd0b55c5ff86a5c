#pragma once

#include <array>

#include "platform/files/file_status.h"
#include "scenario/save/save_record.h"
#include "scenario/save/slots.h"

// What the menus list. The files are read once in a run, and whoever changes a slot keeps its row true.

struct SaveSlotInfo {
  SaveHeader header;
  platform::FileTime time = 0;
  bool used = false;  ///< False as well for a file that cannot be read.
};

/// Reads the files on the first call.
std::array<SaveSlotInfo, slot_count>& SaveSlotTable();

/// Makes the next call read the files again. Start-up calls it, for a game that starts in the process of another.
void ForgetSaveSlotTable();

/// A slot's row as its file has it now.
SaveSlotInfo ReadSaveSlotInfo(int slot);

inline bool IsSlotUsed(int slot) { return IsSlot(slot) && SaveSlotTable()[slot].used; }

/// The used slot from `first` to `last` that was written last, of equal ones the later; or `no_slot`.
int NewestSlot(int first, int last);
