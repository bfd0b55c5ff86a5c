#pragma once

#include "base/screen/screen.h"

/// Neither minimized nor hidden.
bool IsWindowShowing();

/// Gives the window the frame, menu and place of a mode, and shows it. `DevicePresentParameters` has its size.
void ApplyWindowMode(ScreenMode mode);

/// Switches the window and the device. When the device refuses, the next frame falls back to the other mode.
ScreenModeChange ChangeScreenMode(ScreenMode mode);

void ToggleScreenMode();

/// In full screen the menu bar comes when the pointer touches the top of the screen, and goes when it leaves.
void UpdateFullScreenMenu();
