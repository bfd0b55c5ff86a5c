#include "menu/menu2/appearance/cursor.h"

#include <cmath>

#include "device/graphics/application.h"
#include "menu/menu2/colours.h"
#include "menu/menu2/geometry.h"
#include "platform/gfx/scoped.h"

namespace menu2 {
namespace {

constexpr double pulse_speed = 2;  ///< Radians per second.

}  // namespace

void CStandardCursorAppearance::Update() { quad_ = MakeQuad(RectAt({}, GetSize())); }

void CStandardCursorAppearance::Draw(const DrawParams& params) {
  uint32_t colour = colors.at(static_cast<size_t>(state));
  if (argb::alpha(colour) == 0) return;
  if (!steady) colour = FadeColor(colour, static_cast<float>(std::abs(std::cos(pulse_speed * time_))));

  const gfx::Scoped additive(D3D_State().blend.color.dest, gfx::BlendFactor::One);
  DrawQuads({&quad_, 1}, nullptr, params, colour);
}

}  // namespace menu2
