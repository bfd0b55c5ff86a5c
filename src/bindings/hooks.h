#pragma once

#include <string_view>

#include "base/object/hook.h"

namespace bindings {

// What the system functions ask of the title screen.

inline Hook<void(std::string_view item, int value)> SetMeFlagHook;

}  // namespace bindings
