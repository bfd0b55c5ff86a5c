#pragma once

#include <string_view>

#include "base/object/hook.h"

namespace bindings {

// What the system functions ask of the story scene and the title screen.

/// Does nothing unless the backlog is open.
inline Hook<void()> CloseBacklogHook;

/// Closes both message window slots, sets their line counters to -1 and resets them.
inline Hook<void()> ResetMessageSlotsHook;

inline Hook<void(std::string_view item, int value)> SetMeFlagHook;

}  // namespace bindings
