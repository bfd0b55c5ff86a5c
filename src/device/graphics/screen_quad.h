#pragma once

#include <array>
#include <cstdint>

#include "platform/gfx/vertices.h"
#include "platform/image/argb.h"
#include "platform/math/rect.h"

/// The vertex of planes, sprites and screen quads, in pixels of the render target.
using TVertex = gfx::ScreenVertex;

/// The same with a second pair of texture coordinates.
using TVertex2 = gfx::ScreenVertex2;

/// The depth of colour fills, texture quads and text.
inline float ScreenQuadDepth = 0;

/// A triangle strip: top left, top right, bottom left, bottom right.
using ScreenQuad = std::array<TVertex, 4>;

/// A quad over `area`, moved by half a pixel so that texels meet pixels. `uv` holds its texture coordinates.
constexpr ScreenQuad MakeScreenQuad(const math::RectF& area, const math::RectF& uv, uint32_t colour = argb::white,
                                    float z = 0) {
  const float left = area.left - 0.5f, top = area.top - 0.5f, right = area.right - 0.5f, bottom = area.bottom - 0.5f;
  return {{{left, top, z, 1, colour, uv.left, uv.top},
           {right, top, z, 1, colour, uv.right, uv.top},
           {left, bottom, z, 1, colour, uv.left, uv.bottom},
           {right, bottom, z, 1, colour, uv.right, uv.bottom}}};
}
