#pragma once

#include <string_view>

#include "platform/data/bytes.h"

// The little of the game that the readers need around them, made once for the whole run: an empty installation with
// the sample's tables, a device without a window and its fonts, and a sound device, all on a virtual clock.

void PrepareFuzzEnvironment();

/// Writes the bytes as a file of the installation, for the readers that only take a path.
void WriteGameFile(std::string_view game_path, platform::ByteView bytes);

/// Lets the virtual clock run, with the timers and messages that fall due meanwhile.
void PassFuzzTime(double seconds);
