/*
 * Draws and measures marked-up text, one element at a time. `Draw` settles the starting colour,
 * the pen and the clip, then a `TextPainter` walks through the text. Glyphs of the ASCII page are
 * collected in `held_glyphs` and painted together, while those of cells are painted at once.
 * `MeasureText` walks through the same elements and takes its glyphs from the same cache, but
 * leaves the font's colours alone.
 */
#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "device/font/font.h"
#include "device/font/glyph_cache.h"
#include "device/font/icon_sheet.h"
#include "device/font/markup.h"
#include "device/graphics/application.h"
#include "device/graphics/failure_log.h"
#include "platform/math/convert.h"

namespace {

using platform::Result;
using Kind = MarkupElement::Kind;

constexpr math::Vector2 no_offsets[] = {{0, 0}};

/// The device's frame under way, counted from 1, so that 0 stands for none.
uint64_t DrawingFrame() { return D3D_Device() ? D3D_Device()->frames() + 1 : 0; }

/// Icons follow this share of the baseline offset.
constexpr float icon_baseline_share = 0.85f;

uint32_t GreyOf(uint32_t colour) {
  const auto [darkest, brightest] = std::minmax({argb::red(colour), argb::green(colour), argb::blue(colour)});
  // The middle between the strongest and the weakest channel: 255, 128 and 0 give 127. Alpha is
  // kept.
  const uint32_t grey = (darkest + brightest) / 2;
  return argb::pack(argb::alpha(colour), grey, grey, grey);
}

struct PlacedGlyph {
  const D3DTexture* page = nullptr;
  math::RectF area;
  math::RectF source;
};

/// Serves every draw, so that none allocates.
std::vector<PlacedGlyph> held_glyphs;

/// One draw: a pen that moves through a text.
///
/// Each change of texture ends one of the device's batches, so glyphs of the ASCII page are held back until the colour
/// changes or an icon comes. Among glyphs of one colour the order does not show. Those of cells cannot wait, since the
/// next character may take their cell.
struct TextPainter {
  Result Paint(std::string_view text);
  Result PaintElement(const MarkupElement& element);
  Result PaintCharacter(std::string_view character);
  Result PaintGlyph(const PlacedGlyph& glyph) const;
  Result PaintHeldGlyphs() const;
  void PaintIcon(uint32_t index) const;
  std::optional<PlacedGlyph> Place(const CachedGlyph& glyph) const;

  D3DFont& font;
  D3DFont::SSharedObject& glyphs;
  const D3DFont_UserIcon& icons;
  std::span<const math::Vector2> offsets;
  math::RectF clip;
  math::Vector2 pen;
  uint64_t frame;
  // Declared after `pen`, from which it is initialised. `Draw` lists values for the members before
  // it only.
  float line_start = pen.x;
};

Result TextPainter::Paint(std::string_view text) {
  // A draw that failed may have left glyphs behind, since they are cleared only after all have
  // been painted.
  held_glyphs.clear();
  for (MarkupScanner scanner(text); const auto element = scanner.Next();) {
    if (const Result result = PaintElement(*element); failed(result)) return result;
  }
  return PaintHeldGlyphs();
}

Result TextPainter::PaintElement(const MarkupElement& element) {
  if (element.kind == Kind::Character) return PaintCharacter(element.character);
  if (element.kind == Kind::LineBreak) {
    // Needs no painting of held glyphs, as they already carry their final places.
    pen = {line_start, pen.y + glyphs.LineHeight()};
    return Result::Ok;
  }

  // Held glyphs take `current_colour` when they are painted, so they must go out before a colour
  // code changes it. Before an icon it keeps the order of drawing.
  if (const Result result = PaintHeldGlyphs(); failed(result)) return result;
  if (element.kind == Kind::Colour) {
    font.current_colour = ResolveColourCode(font.flags & font_flag::ignore_colours ? 0 : element.value, font.colour);
  } else if (icons.texture) {
    if (!(font.flags & font_flag::hide_icons)) PaintIcon(element.value);
    // A hidden icon moves the pen as well, so hiding icons does not shift the text. Without a
    // texture the code takes no room.
    pen.x += glyphs.CellSize().width;
  }
  return Result::Ok;
}

Result TextPainter::PaintCharacter(std::string_view character) {
  const CachedGlyph glyph = glyphs.Glyph(character, frame);
  const std::optional<PlacedGlyph> placed = Place(glyph);
  // Moves on even when the glyph is clipped away, or the characters after it would slide into its
  // place.
  pen.x += glyph.advance;
  if (!placed) return Result::Ok;
  if (glyph.page != glyphs.AsciiTexture()) return PaintGlyph(*placed);
  held_glyphs.push_back(*placed);
  return Result::Ok;
}

// The glyph starts on a whole pixel, so it stays crisp under any filter. It is clipped before the offsets move it.
std::optional<PlacedGlyph> TextPainter::Place(const CachedGlyph& glyph) const {
  const float x = std::floor(pen.x);
  const float y = std::floor(pen.y);
  const math::RectF area{std::max(x, clip.left), std::max(y, clip.top), std::min(x + glyph.source.width(), clip.right),
                         std::min(y + glyph.source.height(), clip.bottom)};
  if (!glyph.page || area.width() <= 0 || area.height() <= 0) return std::nullopt;
  // Cuts the source by as much as the area. A glyph 10 wide at x = -4, with its source at 40,
  // keeps the area 0 to 6, and the move by 44 gives the source 44 to 50.
  return PlacedGlyph{glyph.page, area, area.moved_by(glyph.source.left - x, glyph.source.top - y)};
}

Result TextPainter::PaintGlyph(const PlacedGlyph& glyph) const {
  for (const auto [x, y] : offsets) {
    const Result result = glyph.page->DrawQuad(glyph.area.moved_by(x, y), glyph.source, font.current_colour);
    if (failed(result)) return result;
  }
  return Result::Ok;
}

Result TextPainter::PaintHeldGlyphs() const {
  for (const PlacedGlyph& glyph : held_glyphs) {
    if (const Result result = PaintGlyph(glyph); failed(result)) return result;
  }
  held_glyphs.clear();
  return Result::Ok;
}

// An icon is the largest square in the middle of a cell.
void TextPainter::PaintIcon(uint32_t index) const {
  const bool with_offsets = font.flags & font_flag::offset_icons;
  const math::Size cell = glyphs.CellSize();
  const int edge = std::min(cell.width, cell.height);
  const float shift = with_offsets ? icon_baseline_share * glyphs.BaselineOffset() : 0;
  // Unless icons are grey, setting all colour bits leaves only the alpha of the text: the icon
  // keeps its own colours and fades with the text.
  const uint32_t colour =
      font.flags & font_flag::grey_icons ? GreyOf(font.current_colour) : font.current_colour | argb::rgb_mask;

  for (const math::Vector2 offset : with_offsets ? offsets : no_offsets) {
    // In a cell of 22 by 20 the icon is 20 wide and starts 1 pixel in. Adding a half before
    // `floor` rounds to the nearest pixel, also left of the origin.
    const float left = std::floor((cell.width - edge) * 0.5f + offset.x + pen.x + 0.5f);
    const float top = std::floor((cell.height - edge) * 0.5f + offset.y + shift + pen.y + 0.5f);
    icons.Draw({left, top, left + edge, top + edge}, index, colour);
  }
}

}  // namespace

Result D3DFont::Draw(int x, int y, std::span<const math::Vector2> offsets, std::string_view text) {
  // Comes before the early returns, so a pending colour is used up even by a draw that shows
  // nothing.
  current_colour = pending_colour != 0 ? pending_colour : colour;
  pending_colour = 0;
  if (!glyphs_) return Result::Ok;
  if (!D3D_Device()) return LogIfFailed("D3DFont::Draw", Result::Fail);

  // A height of 30 with an offset of 0.25 gives 7.5, which lowers the text by 7 whole pixels.
  const int lowering = math::truncate(GetHeight() * GetDesc().vertical_offset);
  const math::Vector2 pen{static_cast<float>(x), static_cast<float>(y) + GetBaselineOffset() + lowering};
  const auto clip = math::RectF::from(D3D_Device()->target()->bounds());
  // Line breaks return to the starting x and only go down, so nothing of such a text could show.
  // Text that starts left of the target or above it may still run into it.
  if (pen.x > clip.right || pen.y > clip.bottom) return Result::Ok;

  return LogIfFailed("D3DFont::Draw",
                     TextPainter{*this, *glyphs_, Icons(), offsets, clip, pen, DrawingFrame()}.Paint(text));
}

Result D3DFont::DrawText(int x, int y, std::string_view text) { return Draw(x, y, no_offsets, text); }

math::Size D3DFont::MeasureText(std::string_view text, uint32_t measure_flags) const {
  if (!glyphs_) return {};
  const bool icons_count = (measure_flags & font_flag::measure_icons) && Icons().texture;
  const uint64_t frame = DrawingFrame();

  math::Size size;
  float line_width = 0;
  bool line_counted = false;
  for (MarkupScanner scanner(text); const auto element = scanner.Next();) {
    if (element->kind == Kind::LineBreak) {
      line_width = 0;
      line_counted = false;
    } else if (element->kind == Kind::Icon && icons_count) {
      line_width += glyphs_->CellSize().width;
    } else if (element->kind == Kind::Character) {
      // Measuring renders missing characters too and marks their cells with the frame, so a draw
      // in the same frame can find them there.
      const CachedGlyph glyph = glyphs_->Glyph(element->character, frame);
      line_width += glyph.advance;
      // The margin counts towards the widest line but not towards `line_width`, so it is not added
      // up from glyph to glyph. An icon's width shows only here, at the next character.
      size.width = std::max(size.width, math::saturate(line_width + glyph.margin));
      if (!std::exchange(line_counted, true)) size.height += GetLineHeight();
    }
  }
  return size;
}
