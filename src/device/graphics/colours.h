#pragma once

#include <cstdint>

#include "platform/gfx/color.h"

/// Each channel times 255, cut towards zero. A channel outside 0 to 1 wraps around.
uint32_t ColorToARGB(const gfx::Color& colour);

uint32_t PremultiplyAlpha(uint32_t colour);

namespace velmo::graphic {

/// The hue is in radians, with red at 0. Saturation and lightness run from 0 to 1.
gfx::Color hsl_to_rgb(float hue, float saturation, float lightness, float alpha);

}  // namespace velmo::graphic
