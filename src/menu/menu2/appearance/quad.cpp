#include "menu/menu2/appearance/quad.h"

#include <algorithm>
#include <limits>

#include "device/graphics/application.h"
#include "device/graphics/drawing.h"
#include "menu/menu2/colours.h"
#include "menu/menu2/geometry.h"

namespace menu2 {
namespace {

Quad SnappedQuad(const math::RectF& area, const math::RectF& uv) {
  const float left = Snap(area.left), top = Snap(area.top), right = Snap(area.right), bottom = Snap(area.bottom);
  return {{{.x = left, .y = top, .u = uv.left, .v = uv.top},
           {.x = right, .y = top, .u = uv.right, .v = uv.top},
           {.x = right, .y = bottom, .u = uv.right, .v = uv.bottom},
           {.x = left, .y = bottom, .u = uv.left, .v = uv.bottom}}};
}

/// Texture coordinates for each pixel of the image's file.
math::Vector2 CoordinatesPerPixel(const D3DTexture& image) {
  const auto used = ToVector(image.ImageSize()), whole = ToVector(image.TextureSize());
  const auto source = ToVector(image.SourceSize());
  constexpr float least = std::numeric_limits<float>::min();
  return {std::max(least, used.x / whole.x / source.x), std::max(least, used.y / whole.y / source.y)};
}

}  // namespace

Quad MakeQuad(const math::RectF& area) { return SnappedQuad(area, {}); }

Quad MakeQuad(const math::RectF& area, const D3DTexture& image, const math::RectF& source) {
  const auto [u, v] = CoordinatesPerPixel(image);
  return SnappedQuad(area, {source.left * u, source.top * v, source.right * u, source.bottom * v});
}

void DrawQuads(std::span<const Quad> quads, const D3DTexture* image, const DrawParams& params, uint32_t colour) {
  gfx::Device* device = D3D_Device();
  if (!device || quads.empty() || params.alpha <= 0) return;

  D3D_SetTexture(0, image);
  const uint32_t faded = FadeColor(colour, std::min(params.alpha, 1.0f));
  for (Quad quad : quads) {
    for (gfx::ScreenVertex& corner : quad) {
      const math::Vector2 placed = params.Transform(math::Vector2{corner.x, corner.y});
      corner.x = placed.x;
      corner.y = placed.y;
      corner.color = faded;
    }
    device->draw(gfx::Primitive::TriangleFan, quad);
  }
}

}  // namespace menu2
