#pragma once

#include "scenario/save/slots.h"

// Automatic saves go round their slots, so that each replaces the oldest.

struct AutoSaveRotation {
  int current = no_slot;      ///< The slot of the newest automatic save, once that has been looked for.
  int loaded_slot = no_slot;  ///< What was loaded since the last automatic save,
  double load_time = 0;       ///< and when, as a time of `GetAppTime`.
};

inline AutoSaveRotation AutoSaves;

/// Makes the newest automatic slot the current one, or the last of them when none is used.
void FindNewestAutoSave();

/// Looks for it if that has not been done yet.
int CurrentAutoSaveSlot();

/// Moves on, and answers the slot that is current then. A save point that comes right after loading the newest
/// automatic save is the one that made it, so it gets the same slot.
int NextAutoSaveSlot();
