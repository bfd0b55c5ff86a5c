#pragma once

#include "platform/host/message.h"

/// The device exists, and the window's place is worth remembering.
inline bool MainWindowReady = false;

/// The window is painted by running frames.
inline bool MainLoopStarted = false;

/// Gives the installation's "icon.png" to every window and dialog of the program.
void LoadProgramIcon();

/// Opens the window in the mode of `DevicePresentParameters`. Fails when the game runs already.
bool CreateMainWindow();

/// A message goes to the disguise, the menu windows and the top process, and any of them may consume it.
int64_t MainWindowProc(const platform::Message& message);

void CloseIme();
