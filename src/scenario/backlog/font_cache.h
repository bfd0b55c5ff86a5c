#pragma once

#include "device/font/font.h"

// The fonts of the messages that the backlog shows, where they differ from the slot font.

/// A cached font, or the slot font if that matches. Null otherwise.
D3DFont* FindCachedFont(const SFontDesc& description);

/// Makes the font unless it is found.
void CacheFont(const SFontDesc& description);

/// Keeps the four that were used last.
void TrimFontCache();

void ClearFontCache();
