#pragma once

// Every automatic save is also kept as the global save file. Three of its variables hold for all slots, so that
// loading an old game takes nothing away that the player has unlocked since.

/// After `CurrentSave` has been written to an automatic slot. A failure is logged.
void SaveGlobalGameData(int slot);

/// Copies those variables into the running game. False when the file is missing or damaged.
bool LoadGlobalGameData();
