#pragma once

#include "base/object/hook.h"

// What decides whether a frame runs, and how far it moves time. All of it belongs to the main thread.

/// Time stands still, and the main loop sleeps until a message comes.
inline bool FrameHold = false;

/// The next frame moves time by 1/30 s, and then holds it.
inline bool SingleStepRequest = false;

/// The next frame updates, but does not draw.
inline bool SkipDrawRequest = false;

/// Another frame follows this one at once.
inline bool RedoFrameRequest = false;

/// Clear while the game is minimized, or paused in the background.
inline bool AppActive = true;

/// A modal dialog, or the menu bar of full-screen mode, lies over the game. See `EnableDialogBox`.
inline bool DialogMode = false;

/// The boss key hides the game.
inline bool DisguiseActive = false;

inline bool FpsVisible = false;
inline bool ShuttingDown = false;

inline Hook<void(bool advance)> FrameStepHook;

/// Runs a frame, and another when that one asks for it. Without `advance` it only repaints.
inline void RunFrameNow(bool advance) {
  FrameStepHook(advance);
  if (std::exchange(RedoFrameRequest, false)) FrameStepHook(advance);
}

/// Lets time run again, unless a disguise holds it.
inline void ReleaseFrameHold() {
  if (!DisguiseActive) FrameHold = false;
}
