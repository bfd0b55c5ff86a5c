#pragma once

#include <cstdint>
#include <string_view>

#include "scenario/save/save_result.h"

/// What `_save` does: starts the record of pages and choices anew and, if saving is allowed, calls `PushGameData`.
/// It does nothing during a replay, and in a label that was called.
void MarkSavePoint(std::string_view title, std::string_view label, bool automatic);

/// Fills `CurrentSave` from the running game, and with `automatic` saves it into the next automatic slot. A title that
/// is empty or begins with "*" leaves the old one, and an empty label stands for the current one.
SaveResult PushGameData(std::string_view title, std::string_view label, bool automatic);

/// Writes `CurrentSave` and the way from its save point to the slot of a save command. One of the player's slots that
/// is in use is replaced only with `force` or the player's consent. Only if `interactive` are there message boxes.
SaveResult SaveGameData(uint32_t command, bool interactive, bool force);

void ShowSaveFailedBox();
