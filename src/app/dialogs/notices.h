#pragma once

#include "platform/host/message_box.h"

// The small modal boxes of the main window. The caller opens the dialog scope.

void ShowAboutDialog();

/// Tells that the screen has fallen back to the mode it was to leave. `No` means that the player wants to quit.
platform::Answer ShowScreenModeError(bool full_screen_now);

bool ConfirmLeavingFullScreen();
