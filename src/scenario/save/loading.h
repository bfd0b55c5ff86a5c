#pragma once

#include <cstdint>

#include "scenario/save/save_result.h"

/// Ends the running game and resumes the one in the slot of a load command, at the page where it was saved.
/// If `interactive`, a file that cannot be read brings up a message box.
SaveResult LoadGameData(uint32_t command, bool interactive);

/// For a script, whose Lua state a load would close: the script process loads as soon as the step has returned.
void RequestLoad(uint32_t command, bool interactive);
void LoadIfRequested();

void ShowLoadFailedBox();
