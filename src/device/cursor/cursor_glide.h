#pragma once

#include "platform/math/rect.h"

// Menus lead the pointer to their items: they set `CursorTarget`, and each frame moves the pointer part of the way.
// The glide ends at the target, or as soon as the player moves the mouse.

inline constexpr math::Point no_cursor_target{-1, -1};

/// In back-buffer pixels.
inline math::Point CursorTarget = no_cursor_target;

bool IsCursorGliding();
/// Whether a glide runs and has left the pointer at this point: a move there is the glide's, not the player's.
bool IsGlidePosition(math::Point pointer);

/// Takes one step for every 1/60 s that has passed.
void GlideCursor(double step);
void GlideCursorOnce();

/// Ends the glide and forgets where it believed the pointer to be, for a window that another has replaced.
void ResetCursorGlide();
