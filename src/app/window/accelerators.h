#pragma once

#include "platform/host/message.h"

/// Sends the main window the command that a key message stands for, unless the menu has it greyed.
/// False when the message stands for none.
bool RunAccelerator(const platform::Message& message);
