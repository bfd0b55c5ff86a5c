#pragma once

#include <cstdint>
#include <optional>

#include "device/graphics/resources/texture.h"
#include "platform/gfx/render_states.h"
#include "platform/math/rect.h"
#include "platform/result.h"

// The device calls that all drawing code shares. Each answers `Fail` while there is no device.

/// On a sampler as Direct3D numbers them: a stage's is the stage's number. Null sets none.
platform::Result D3D_SetTexture(int stage, const D3DTexture* texture);

/// Null means the back buffer. The viewport becomes the whole target.
platform::Result D3D_SetRenderTarget(const D3DTexture* texture);

platform::Result D3D_SetViewport(const gfx::Viewport& viewport);

/// No rectangle means the whole back buffer.
platform::Result SetFieldViewport(const std::optional<math::Rect>& area, float min_z = 0, float max_z = 1);

// These two draw an untextured quad at `ScreenQuadDepth` with the current state, so blending applies. No rectangle
// means the whole back buffer.
platform::Result D3D_ColorFill(const std::optional<math::RectF>& area, uint32_t colour);
platform::Result D3D_ColorFillRect(const std::optional<math::Rect>& area, uint32_t colour);
