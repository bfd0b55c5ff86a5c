#pragma once

#include <string_view>

#include "base/object/hook.h"

// What a story scene asks of the screens above it, and of saving and loading.

/// The stack of overlay menus, such as the system menu, is not empty.
inline Hook<bool()> IsOverlayMenuOpenHook;
inline Hook<bool()> IsSaveLoadMenuOpenHook;

/// A load or a fast-forward is running the script through pages that nobody sees.
inline Hook<bool()> IsReplayRunningHook;

/// Seconds by which the replay must advance the pictures after this step of the script.
inline Hook<void(double seconds)> AddReplayEffectTimeHook;

/// One more page since the last save point.
inline Hook<void()> CountPageHook;

/// The screen has reached a state that would do for a save's picture.
inline Hook<void()> SnapshotPointHook;

/// The next frame must not become a save's picture, and the text gathered for it is dropped.
inline Hook<void()> HoldSnapshotHook;

/// Each text that the message window shows.
inline Hook<void(std::string_view text)> AddSnapshotTextHook;
