#pragma once

/// Runs the game until it quits, and marks the run as having ended cleanly.
void RunMainLoop();

/// Dispatches messages until none waits or one has changed a mouse button, and then runs a frame, so that a press and
/// its release never fall into the same one. While time is held it sleeps in place of the frame.
/// False when the quit message came.
bool RunMainLoopTurn();
