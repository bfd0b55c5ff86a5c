#pragma once

#include <cstdint>

#include "platform/image/argb.h"

/// What shows where no picture lies, unless another process draws the background.
inline uint32_t SceneBackgroundColour = argb::black;

/// Draws a story scene without its windows: the background, the visuals, the scripts' effects and the curtain.
/// Over the background colour, the viewport is left on the virtual screen times `scale`.
void DrawVisuals(float scale);
