#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "device/graphics/resources/texture.h"
#include "menu/menu2/appearance/appearance.h"
#include "platform/gfx/texture_stage.h"
#include "platform/gfx/vertices.h"
#include "platform/image/argb.h"
#include "platform/math/rect.h"

namespace menu2 {

/// Corners in an appearance's own coordinates, clockwise from the top left.
using Quad = std::array<gfx::ScreenVertex, 4>;

/// Snaps the corners to whole pixels.
Quad MakeQuad(const math::RectF& area);

/// `source` is in pixels of the image's file. Beyond them the image repeats.
Quad MakeQuad(const math::RectF& area, const D3DTexture& image, const math::RectF& source);

/// Images stay crisp at their own size, and smooth at any other.
constexpr gfx::Filter FilterForScale(float scale) { return scale == 1 ? gfx::Filter::Point : gfx::Filter::Linear; }

/// Without an image the quads are filled with the colour.
void DrawQuads(std::span<const Quad> quads, const D3DTexture* image, const DrawParams& params,
               uint32_t colour = argb::white);

}  // namespace menu2
