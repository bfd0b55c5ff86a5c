#pragma once

// Whether the reader can get at the story scene just now.

/// The main window's command may open the system menu. `ResetScenario` allows it.
inline bool SystemMenuAllowed = true;

/// A script process is on top, and no movie, overlay menu or save or load menu covers it.
bool IsSceneFree();

/// The script has not switched message input off either.
bool IsSceneInputFree();
