#pragma once

// Leaving the game: back to the title, or out of the program. Each asks first, in a box over the game, and lets the
// scripts know through "pre_restart" and "pre_quit".

/// Refused with a sound while the game does not allow a return to the title.
void RestartFlow();

/// Once the player agrees, waits for a voice that is playing, such as a farewell of "pre_quit", and then quits.
void QuitFlow();

/// Drops a quit that is under way, as the game's end does, so that a game started after it may quit again.
void ForgetQuitFlow();
