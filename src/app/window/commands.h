#pragma once

#include <cstdint>

/// Carries out a command of the menu, an accelerator or the game. See base/screen/window_messages.h.
void OnCommand(uint32_t command, uint16_t notification);
