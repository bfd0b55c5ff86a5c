#pragma once

#include <cstdint>

#include "base/object/hook.h"

class CGameMenu;

// The camp screens that the top camp menu and the store menu lead to, and those the script opens, until they exist.

/// The unit selection below `parent` (or without one) in a mode.
inline Hook<bool(CGameMenu* parent, int32_t mode)> CampMenu_SetUnitHook;
/// The stand-alone status view of a unit.
inline Hook<bool(int32_t unit_id)> CampMenu_OpenStatusHook;
/// The last step of a cocoon fusion.
inline Hook<bool()> CampMenu_CocoonFinalHook;
