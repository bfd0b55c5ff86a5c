#pragma once

#include "app/disguise/disguise.h"

// The boss key hides the game behind something harmless. There is at most one disguise.

/// Null while `DisguiseActive` is clear.
TDISGUISE* ActiveDisguise();

/// Whether the key would do anything.
bool IsDisguiseAllowed();

/// Puts on the disguise that the settings give for this screen mode, or asks and takes it off. With the note pad of a
/// full screen it returns only when that has closed.
void StartDisguise();

/// Without a question.
void RemoveDisguise();
