#pragma once

#include <cstddef>

// What the eight buttons of the lower message window do, and when they may.

enum class WindowButton {
  Skip,
  Auto,
  Log,
  Menu,
  Save,
  QuickSave,
  Load,
  QuickLoad,
  None,
  FastForward,  ///< An action without a button.
};

inline constexpr size_t window_button_count = 8;

bool IsButtonEnabled(WindowButton button);

/// Carries the action out, with its click. `on` opens the backlog or the menu, and its absence closes them.
/// Answers false, and plays the sound of refusal, when that is not possible now.
bool ExecuteWindowButton(WindowButton button, bool on = true);

/// The backlog command of the main window's menu.
void MenuToggleBacklog();
