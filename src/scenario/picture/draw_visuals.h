#pragma once

#include <cstdint>

#include "base/process/process.h"
#include "platform/image/argb.h"

/// What shows where no picture lies, unless another process draws the background.
inline uint32_t SceneBackgroundColour = argb::black;

/// The first process from the top that is neither a script nor the system menu, such as a battle with a scene over it.
/// Null when it, or one above it, lacks the flag: `FindProcessBelowScene(&CProcess::renders)`.
CProcess* FindProcessBelowScene(bool CProcess::*flag);

/// Draws a story scene without its windows: the background, the visuals, the scripts' effects and the curtain.
/// Over the background colour, the viewport is left on the virtual screen times `scale`.
void DrawVisuals(float scale);
