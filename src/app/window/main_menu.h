#pragma once

#include "platform/host/menu.h"

/// The menu bar of the main window.
platform::Menu& MainMenu();

/// Greys and checks the entries of a popup that is about to open.
void UpdateMenuState(platform::Menu& popup);
