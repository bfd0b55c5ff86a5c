#pragma once

#include <cstdint>

// Saving and loading as the player meets them: with the scripts' "pre_save" and "pre_load", questions and notices.

/// However quiet it is, a failure never passes unnoticed.
enum class SlotMode {
  Quiet = -1,  ///< Only sounds tell the outcome, but for a save that fails.
  Asking = 0,  ///< Asks before it replaces a save, and tells the outcome.
  Telling = 1,
};

/// For a command of the main window. One that names no slot is refused with a sound. `origin` is -1 for the quick save
/// and quick load entries of the menu, and is handed to the scripts.
void OnSaveLoadCommand(uint32_t command, SlotMode mode, int origin = 0);

bool SaveAndNotify(int slot, SlotMode mode, int origin = 0);

/// A save that turns out to be unusable only after the running game has been ended leads back to the title.
bool LoadAndNotify(int slot, SlotMode mode, int origin = 0);
