#pragma once

// Each opens its device for the main window, under a heading of its own in the log.

/// Without a sound device the game runs silently.
void StartSound();

/// Tells the player when it fails.
bool StartGraphics();

void StartInput();
