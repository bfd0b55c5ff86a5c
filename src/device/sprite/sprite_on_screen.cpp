#include <algorithm>
#include <cstdint>

#include "device/graphics/application.h"
#include "device/graphics/resources/texture.h"
#include "device/sprite/frame_layout.h"
#include "device/sprite/sprite.h"
#include "platform/gfx/scoped.h"
#include "platform/math/convert.h"

namespace {

/// Any rectangle extends this one to just itself.
constexpr math::Rect no_bounds{INT32_MAX, INT32_MAX, -INT32_MAX, -INT32_MAX};

gfx::BlendFunction BlendFactors(uint32_t mode) {
  using enum gfx::BlendFactor;
  switch (mode) {
    case sprite_blend::additive: return gfx::additive_blending;
    case sprite_blend::darken_by_source: return {Zero, InvSrcColor};
    case sprite_blend::darken_by_destination: return {Zero, InvDestColor};
    default: return gfx::alpha_blending;
  }
}

void ApplyBlendMode(uint32_t mode) {
  const gfx::BlendFunction factors = BlendFactors(mode);
  gfx::BlendFunction& current = D3D_State().blend.color;
  current.src = factors.src;
  current.dest = factors.dest;
}

// A straight cell is drawn as a screen quad is, half a pixel up and to the left so that texels meet pixels. A turned
// one meets no pixels square on, and is built from its destination as it stands.
void DrawCell(const FrameLayout& layout, const SpriteCell& cell, math::Vector3 origin) {
  const bool turned = layout.IsTurned(cell);
  const float depth = turned ? 0 : ScreenQuadDepth;
  const float texel_shift = turned ? 0 : 0.5f;
  ScreenQuad quad = layout.Quad(cell);
  for (TVertex& corner : quad) {
    corner.x += origin.x - texel_shift;
    corner.y += origin.y - texel_shift;
    corner.z = depth;
  }
  layout.Texture(cell).DrawPrimitive(quad);
}

math::Rect Extended(const math::Rect& bounds, const math::RectF& area) {
  return {std::min(bounds.left, math::saturate(area.left)), std::min(bounds.top, math::saturate(area.top)),
          std::max(bounds.right, math::saturate(area.right)), std::max(bounds.bottom, math::saturate(area.bottom))};
}

}  // namespace

void ISprite::Draw(bool apply_blend) {
  bounds = no_bounds;
  if (!data_) return;

  const FrameLayout layout(*this);
  gfx::Sampler& sampler = D3D_State().samplers[0];
  const gfx::Scoped mip_filter(sampler.mip_filter, layout.MipFilter(filter));
  for (const SpriteCell& cell : layout.Cells()) {
    if (apply_blend) ApplyBlendMode(layout.BlendMode(cell));
    if (filter != gfx::Filter::None) sampler.set_filter(filter);
    DrawCell(layout, cell, position);
    bounds = Extended(bounds, layout.Place(cell).moved_by(position.x, position.y));
  }
  drawn = true;
}
