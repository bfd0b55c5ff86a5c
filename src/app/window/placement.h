#pragma once

// Where the window lies between runs. Both do nothing in full screen.

/// Stores "WindowRect", once the window is ready and while it can be seen.
void SaveWindowRect();

/// Moves the window to its stored place, or to the middle of the primary monitor, and keeps it on the nearest monitor.
void RestoreWindowPosition();
