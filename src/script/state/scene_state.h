#pragma once

#include <cstdint>

// What the script host and its functions leave for the story scene to act on.

/// At the end of its update the script process is to reset the scenario and run "start" at "restart".
inline bool RestartRequested = false;

/// The next request for music starts it even if its number is the one in the variable "MusicNo".
inline bool MusicRestartForced = false;

/// How far the mouse wheel has turned since it last meant something to the scene.
inline int32_t WheelAccumulator = 0;

/// Puts it to the input's rest value.
void ResetWheelAccumulator();
