#pragma once

#include <cstdint>
#include <optional>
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

/// Asks a fast-forward to stop after this step of the script, and answers whether one is running.
inline Hook<bool()> StopFastForwardHook;

/// What the player answered to a choice, and the "Code" that came of it.
struct RecordedChoice {
  int32_t result = 0;
  int32_t code = 0;
};

/// Moves the replay on to its next answer. Nothing when the record is used up.
inline Hook<std::optional<RecordedChoice>()> TakeRecordedChoiceHook;

/// One more page since the last save point.
inline Hook<void()> CountPageHook;

/// The screen has reached a state that would do for a save's picture.
inline Hook<void()> SnapshotPointHook;

/// The same, but it does not use up a script's request for a picture.
inline Hook<void()> RequestSnapshotHook;

/// The next frame must not become a save's picture, and the text gathered for it is dropped.
inline Hook<void()> HoldSnapshotHook;

/// Each text that the message window shows.
inline Hook<void(std::string_view text)> AddSnapshotTextHook;

/// The player has chosen a link, or cancelled the choice.
inline Hook<void(int32_t index, int32_t code)> RecordChoiceHook;

/// A window that offers the script's choices is open.
inline Hook<bool()> IsChoiceWindowOpenHook;

/// Once a frame, after the pictures have advanced.
inline Hook<void(double step)> UpdateSnapshotHook;

/// For `ResetScenario`: drop the picture that a save waits for; empty the choice record and end a replay.
inline Hook<void()> ResetSnapshotHook;
inline Hook<void()> ResetReplayHook;

/// What the buttons of the message window lead to.
struct WindowButtonCalls {
  Hook<bool()> CanOpenSystemMenu;
  Hook<bool()> ToggleSystemMenu;   ///< True when it opened or closed the menu.
  Hook<bool()> CloseOverlayMenus;  ///< True when there was one to close.
  Hook<void()> OpenSaveMenu;
  Hook<void()> OpenLoadMenu;
  Hook<void(uint32_t command, int mode)> OnSaveLoadCommand;
  Hook<bool()> HasQuickSave;  ///< Refreshes the table of slots first.
  Hook<void()> FastForward;
};
inline WindowButtonCalls WindowButtonHooks;

/// For `ResetScenario`: the save and load menus first, then all the rest.
inline Hook<void()> CloseAllOverlayMenusHook;

/// Opens the window that lists the variables, unless it is open; brings an open one up to date.
inline Hook<void()> OpenVariableViewerHook;
inline Hook<void()> RefreshVariableViewerHook;

/// It has the keyboard, so the scene leaves the input alone.
inline Hook<bool()> IsVariableViewerActiveHook;
