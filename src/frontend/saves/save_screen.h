#pragma once

// The save and load screens: a list of the player's slots with the picture and text of the one under the cursor.
// A slot can be saved into or loaded, copied, swapped with another and deleted. A slot whose file cannot be read is
// listed as damaged, and can only be deleted or written over.

/// False when a save or load screen is open already. With `close_after_save` the screen goes once it has saved.
bool OpenSaveMenu(bool close_after_save);
bool OpenLoadMenu();
