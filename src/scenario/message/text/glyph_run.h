#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string_view>

#include "device/font/font.h"
#include "platform/math/rect.h"
#include "platform/math/vector.h"

/// A piece of text with its place: one glyph, or a whole line with its colour tags.
struct GlyphRun {
  math::Point position;
  D3DFont& font;
  uint32_t colour;  ///< What "[]" goes back to.
  std::string_view text;
  uint32_t carried_colour = 0;  ///< Unless 0, the run starts in it.
};

/// Draws a run, and answers the colour in which it ended.
using GlyphPainter = std::function<uint32_t(const GlyphRun&)>;

/// Draws the shape of a run in one colour at each offset, whatever its tags say.
void DrawSilhouette(const GlyphRun& run, std::span<const math::Vector2> offsets, uint32_t colour);

/// Draws a run in its own colours, and answers the last of them.
uint32_t DrawColoured(const GlyphRun& run);

inline constexpr math::Vector2 outline_offsets[] = {{0, 0}, {-1, -1}, {-1, 0}, {0, -1}};
inline constexpr int text_shadow_distance = 2;
