#pragma once

/// Brings every service up, opens the window and starts the first script. False when the program is to end instead.
bool StartGame();

/// Takes down whatever `StartGame` has brought up.
void ShutDownGame();
