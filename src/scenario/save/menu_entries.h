#pragma once

#include "platform/host/menu.h"

/// Gives the entries for saving and loading the times and titles of their slots. Null stands for the whole menu bar.
void UpdateSaveMenuItems(platform::Menu* menu = nullptr);
