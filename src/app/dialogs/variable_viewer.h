#pragma once

// A window beside the game that lists the script variables of "_variable.esc" with their values.

/// Does nothing while it is open.
void OpenVariableViewer();

void RefreshVariableViewer();

/// It has the keyboard.
bool IsVariableViewerActive();
