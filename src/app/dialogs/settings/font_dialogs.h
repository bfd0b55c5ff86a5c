#pragma once

#include <cstdint>

#include "platform/font/log_font.h"

/// Offers the upright styles of the faces that can write Japanese.
void ChooseMessageFont();

/// Makes it the story's font. The default face and weight are not stored.
void StoreMessageFont(const platform::LogFont& font);

/// Shows the story's font beside the default one, and lets the player move it up or down.
void AdjustFontPosition();

/// How far the story's font is moved down, in percent of its height.
int32_t MessageFontPosition();
