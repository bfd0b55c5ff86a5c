#pragma once

#include "app/dialogs/form/form.h"
#include "app/dialogs/launcher/display_modes.h"

/// Shows the news and the settings that must be made before the window opens. Each choice is stored at once.
/// True when the game is to start.
bool ShowLauncher();

// Its pages.
void BuildNewsPage(Form page);
void BuildEnvironmentPage(Form page);

/// The modes for this desktop and the stored settings.
DisplayModeList ListStoredDisplayModes();
