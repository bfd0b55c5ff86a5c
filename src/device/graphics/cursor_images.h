#pragma once

#include <cstdint>

#include "base/object/ref.h"
#include "device/graphics/resources/texture.h"
#include "platform/result.h"

/// The current cell of the mouse cursor while the game draws it itself. The cursor code fills and releases it.
inline Ref<D3DTexture> SoftwareCursorTexture;

/// Draws `SoftwareCursorTexture` with its top left corner at (x, y).
platform::Result DrawSoftwareCursor(int32_t x, int32_t y);
