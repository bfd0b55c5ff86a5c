#pragma once

#include "platform/host/message.h"

/// Once a frame: gives the keys, the pad, the mouse buttons and the wheel to the active window.
void UpdateMenuWindows(double step);

/// The pointer has moved: the focus and the cursor follow it. True when it is over a window.
bool MenuWindowHover();

/// Sees every message of the main window, and answers true to consume one.
bool MenuWindowMessageHook(const platform::Message& message);

/// Ignores all input until a frame in which no menu key is down.
void BlockMenuInput();

/// A scroll arrow or the thumb is being held.
bool IsMenuDragging();
