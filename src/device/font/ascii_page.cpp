#include "device/font/ascii_page.h"

#include <fmt/printf.h>

#include <algorithm>

#include "device/font/rasteriser.h"
#include "platform/gfx/texture.h"

namespace {

constexpr int smallest_edge = 128;

}  // namespace

void AsciiPage::Build(const platform::Font& font, const platform::LogFont& log_font) {
  int edge = smallest_edge;
  while (!LayOut(font, edge, nullptr)) {
    edge *= 2;
    if (edge > gfx::max_texture_size) return Measure(font);
  }

  const std::string name = fmt::sprintf("ANSI:%s(%d)", log_font.face(), log_font.height);
  if (failed(page_.CreatePageTexture(log_font, edge, name))) return Measure(font);

  platform::CoverageMap& canvas = GDIPLUS::GetScratchBitmap({edge, edge});
  LayOut(font, edge, &canvas);
  page_.Store(canvas, {0, 0, edge, edge});
}

void AsciiPage::Measure(const platform::Font& font) {
  for (char c = first; c <= last; ++c) {
    const math::Rect place = font.measure_character(c);
    entries_[c - first] = {0, 0, place.width() + margin, place.height()};
  }
}

/// Packs the characters in rows, and draws them when there is a canvas. False when the page is too small.
bool AsciiPage::LayOut(const platform::Font& font, int edge, platform::CoverageMap* canvas) {
  const int gap = edge / 40 + 2;
  const int row_height = font.line_height();
  math::Point pen;
  for (char c = first; c <= last; ++c) {
    const math::Rect place = font.measure_character(c);
    const int width = place.width() + margin;
    if (pen.x + gap + width > edge) pen = {0, pen.y + row_height};
    if (pen.y + row_height > edge) return false;

    if (canvas) {
      const math::Point origin{pen.x + margin / 2 - place.left, pen.y};
      font.draw(c, *canvas, origin);
      entries_[c - first] = math::Rect::at(pen, {width, row_height});
    }
    pen.x += gap + width;
  }
  return true;
}
