#pragma once

#include <cstdint>
#include <span>

#include "device/graphics/resources/texture.h"
#include "platform/math/rect.h"

/// A streak of the glare: the whole reduced image drawn onto a quad with a colour, added to what lies there.
struct Streak {
  math::RectF quad;
  uint32_t colour;
};

/// Adds the streaks, each of them the whole of `glare` drawn onto its quad, to the rectangle of the current target
/// with the states that the caller set. Where those add each streak's texels times its colour (blending with source
/// and destination ONE), and a streak is known to add one colour to a part of the screen, it is not drawn there: the
/// colours that it and the others add there go on at once.
void DrawStreaks(const D3DTexture& glare, std::span<const Streak> streaks, const math::Rect& rect);

/// Draws each streak of the glare over the whole screen: the frame that the saving must match.
inline bool DrawStreaksWhole = false;
