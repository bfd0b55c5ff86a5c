#pragma once

#include <cstdint>

#include "base/object/hook.h"

// What a story scene asks of the screens above it.

/// The stack of overlay menus, such as the system menu, is not empty.
inline Hook<bool()> IsOverlayMenuOpenHook;
inline Hook<bool()> IsSaveLoadMenuOpenHook;

/// What the buttons of the message window lead to.
struct WindowButtonCalls {
  Hook<bool()> CanOpenSystemMenu;
  Hook<bool()> ToggleSystemMenu;   ///< True when it opened the menu; false when it closed one or none may open.
  Hook<bool()> CloseOverlayMenus;  ///< True when there was one to close.
  Hook<void()> OpenSaveMenu;
  Hook<void()> OpenLoadMenu;
  Hook<void(uint32_t command, int mode)> OnSaveLoadCommand;
};
inline WindowButtonCalls WindowButtonHooks;

/// For `ResetScenario`: the save and load menus first, then all the rest.
inline Hook<void()> CloseAllOverlayMenusHook;

/// Opens the window that lists the variables, unless it is open; brings an open one up to date.
inline Hook<void()> OpenVariableViewerHook;
inline Hook<void()> RefreshVariableViewerHook;

/// It has the keyboard, so the scene leaves the input alone.
inline Hook<bool()> IsVariableViewerActiveHook;
