#pragma once

#include <cstdint>

#include "base/object/ref.h"
#include "device/font/font.h"

/// The face and weight that the player chose for the story. Its height is 0.
const SFontDesc& MessageFont();

/// Reads it from the settings, and has the next message drawn with it.
void LoadMessageFont();

/// Puts back the font that the message font is before `LoadMessageFont`.
void ResetMessageFont();

/// The glyph mode for a font of this weight that the player or a script has named.
uint32_t FontModeForWeight(int32_t weight);

// These work on the current slot.

/// Null when it cannot be made.
D3DFont* EnsureSlotFont();

/// Keeps the old font when the new one cannot be made.
void RecreateSlotFont();

/// The font for the slot's description, which scripts change; the slot font when there is no other.
D3DFont* EnsureTextFont();

D3DFont* EnsureRubyFont();

/// That of the slot font, or the slot's own while it has none.
const SFontDesc& SlotFontDescription();

/// Whether the two look the same. A height of 0 stands for that of the slot font.
bool IsSameMessageFont(const SFontDesc& a, const SFontDesc& b);

/// Null on failure.
Ref<D3DFont> CreateMessageFont(SFontDesc description);
