#pragma once

#include <cstdint>

#include "base/object/ref.h"
#include "device/graphics/resources/plane.h"
#include "device/graphics/resources/texture.h"
#include "platform/gfx/format.h"
#include "platform/math/rect.h"
#include "platform/result.h"

// The current cell of the mouse cursor. The cursor code fills and releases whichever of the two it uses.

inline Ref<D3DPlane> HardwareCursorPlane;
inline Ref<D3DTexture> SoftwareCursorTexture;

/// Makes `HardwareCursorPlane` a new plane with a surface.
platform::Result CreateCursorSurface(math::Size size, gfx::Format format);

/// Draws `SoftwareCursorTexture` with its top left corner at (x, y).
platform::Result DrawSoftwareCursor(int32_t x, int32_t y);
