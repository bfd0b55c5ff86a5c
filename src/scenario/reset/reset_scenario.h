#pragma once

#include "base/object/hook.h"

/// Copies the flags that all saves share into the variables.
inline Hook<void()> LoadGlobalGameDataHook;

/// Clears the local variables, and the player's data too if `reset`. Then calls the scripts' "initialized".
void InitVariables(bool reset);

/// Takes the message windows off the screen, with their buttons, the indicator and the links.
void ResetMessageWindows(bool release_visuals);

/// Leaves no scene and a new script host, as before a load or a restart. It may be called from inside a script.
void ResetScenario();
