#pragma once

#include <string_view>

#include "base/object/hook.h"

namespace bindings {

// What scripts ask of the title screen and of the save and load screens.

inline Hook<void(std::string_view item, int value)> SetMeFlagHook;

// Each answers whether its screen has opened.
inline Hook<bool(bool flag)> OpenSaveMenuHook;
inline Hook<bool()> OpenLoadMenuHook;

}  // namespace bindings
