#pragma once

#include <cstdint>

#include "base/object/ref.h"
#include "device/graphics/resources/plane.h"
#include "device/graphics/resources/texture.h"
#include "platform/gfx/format.h"
#include "platform/math/rect.h"
#include "platform/result.h"

/// The current cell of the mouse cursor while the game draws it itself. The cursor code fills and releases it.
inline Ref<D3DTexture> SoftwareCursorTexture;

/// The current cell of the mouse cursor while the system shows it: a surface named "HW Cursor", which the cursor code
/// fills and releases.
inline Ref<D3DPlane> HardwareCursorPlane;

/// Makes `HardwareCursorPlane` anew, a surface of the size and format in the default pool. After a failure the plane
/// is there still, without a surface.
platform::Result CreateCursorSurface(math::Size size, gfx::Format format);

/// Draws `SoftwareCursorTexture` with its top left corner at (x, y).
platform::Result DrawSoftwareCursor(int32_t x, int32_t y);
