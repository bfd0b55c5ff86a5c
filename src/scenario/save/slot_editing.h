#pragma once

// For the save and load screens. Each changes the save, its thumbnail and its row of the table together, or answers
// false and leaves them as they were.

/// From any used slot to one of the player's.
bool CopySaveSlot(int destination, int source);

/// Two of the player's slots, of which one may be empty.
bool SwapSaveSlots(int a, int b);

/// One of the player's slots.
bool DeleteSaveSlot(int slot);
