/*
 * Finds the smallest square page that holds the characters, by trying the layout without a canvas
 * at doubling edges. The same layout then runs again with a canvas, and only that run draws and
 * fills the entries. If no edge is large enough or the texture cannot be made, the entries are
 * filled from the measured sizes alone.
 */
#include "device/font/ascii_page.h"

#include <fmt/printf.h>

#include <algorithm>

#include "device/font/rasteriser.h"
#include "platform/gfx/texture.h"

namespace {

constexpr int smallest_edge = 128;

}  // namespace

void AsciiPage::Build(const platform::Font& font, const platform::LogFont& log_font) {
  // Each edge that is tried lays every character out again, so each is measured only once.
  const Places places = MeasureAll(font);
  int edge = smallest_edge;
  while (!LayOut(font, places, edge, nullptr)) {
    edge *= 2;
    if (edge > gfx::max_texture_size) return Measure(places);
  }

  const std::string name = fmt::sprintf("ANSI:%s(%d)", log_font.face(), log_font.height);
  if (failed(page_.CreatePageTexture(log_font, edge, name))) return Measure(places);

  platform::CoverageMap& canvas = GDIPLUS::GetScratchBitmap({edge, edge});
  LayOut(font, places, edge, &canvas);
  page_.Store(canvas, {0, 0, edge, edge});
}

void AsciiPage::Measure(const platform::Font& font) { Measure(MeasureAll(font)); }

AsciiPage::Places AsciiPage::MeasureAll(const platform::Font& font) {
  Places places;
  for (char c = first; c <= last; ++c) places[c - first] = font.measure_character(c);
  return places;
}

void AsciiPage::Measure(const Places& places) {
  for (size_t i = 0; i < places.size(); ++i) entries_[i] = {0, 0, places[i].width() + margin, places[i].height()};
}

/// Packs the characters in rows, and draws them when there is a canvas. False when the page is too small.
bool AsciiPage::LayOut(const platform::Font& font, const Places& places, int edge, platform::CoverageMap* canvas) {
  // The gap grows with the edge: 5 pixels at 128, 8 at 256. On an edge of 128, characters with
  // entries 12 wide start at 0, 17, 34 and so on up to 102; the next, at 119, would need 136 and
  // starts a new row.
  const int gap = edge / 40 + 2;
  const int row_height = font.line_height();
  math::Point pen;
  for (char c = first; c <= last; ++c) {
    const math::Rect& place = places[c - first];
    const int width = place.width() + margin;
    if (pen.x + gap + width > edge) pen = {0, pen.y + row_height};
    if (pen.y + row_height > edge) return false;

    if (canvas) {
      // Takes off the measured left bearing, so that the ink begins one pixel inside the entry,
      // whatever the character.
      const math::Point origin{pen.x + margin / 2 - place.left, pen.y};
      font.draw(c, *canvas, origin);
      entries_[c - first] = math::Rect::at(pen, {width, row_height});
    }
    pen.x += gap + width;
  }
  return true;
}
