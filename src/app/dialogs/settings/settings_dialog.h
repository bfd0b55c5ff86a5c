#pragma once

#include <cstdint>

/// Runs the settings over the game, beginning with the page of a window command. Any other command shows the page that
/// was seen last.
void OpenSettingsDialog(uint32_t command);
