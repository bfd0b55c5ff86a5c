#include <algorithm>
#include <cmath>
#include <utility>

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

/// Icons follow this share of the baseline offset.
constexpr float icon_baseline_share = 0.85f;

uint32_t GreyOf(uint32_t colour) {
  const auto [darkest, brightest] = std::minmax({argb::red(colour), argb::green(colour), argb::blue(colour)});
  const uint32_t grey = (darkest + brightest) / 2;
  return argb::pack(argb::alpha(colour), grey, grey, grey);
}

/// One draw: a pen that moves through a text.
struct TextPainter {
  Result Paint(std::string_view text);
  Result PaintGlyph(const CachedGlyph& glyph) const;
  void PaintIcon(uint32_t index) const;

  D3DFont& font;
  D3DFont::SSharedObject& glyphs;
  const D3DFont_UserIcon& icons;
  std::span<const math::Vector2> offsets;
  math::RectF clip;
  math::Vector2 pen;
};

Result TextPainter::Paint(std::string_view text) {
  const float line_start = pen.x;
  for (MarkupScanner scanner(text); const auto element = scanner.Next();) {
    switch (element->kind) {
      case Kind::LineBreak: pen = {line_start, pen.y + glyphs.LineHeight()}; break;
      case Kind::Colour:
        font.current_colour =
            ResolveColourCode(font.flags & font_flag::ignore_colours ? 0 : element->value, font.colour);
        break;
      case Kind::Icon:
        if (!icons.texture) break;
        if (!(font.flags & font_flag::hide_icons)) PaintIcon(element->value);
        pen.x += glyphs.CellSize().width;
        break;
      case Kind::Character:
        const CachedGlyph glyph = glyphs.Glyph(element->character);
        if (const Result result = PaintGlyph(glyph); failed(result)) return result;
        pen.x += glyph.advance;
    }
  }
  return Result::Ok;
}

// The glyph starts on a whole pixel, so it stays crisp under any filter. It is clipped before the offsets move it.
Result TextPainter::PaintGlyph(const CachedGlyph& glyph) const {
  if (!glyph.page) return Result::Ok;
  const float x = std::floor(pen.x);
  const float y = std::floor(pen.y);
  const math::RectF area{std::max(x, clip.left), std::max(y, clip.top), std::min(x + glyph.source.width(), clip.right),
                         std::min(y + glyph.source.height(), clip.bottom)};
  if (area.width() <= 0 || area.height() <= 0) return Result::Ok;

  const math::RectF source = area.moved_by(glyph.source.left - x, glyph.source.top - y);
  for (const math::Vector2 offset : offsets) {
    const Result result = glyph.page->DrawQuad(area.moved_by(offset.x, offset.y), source, font.current_colour);
    if (failed(result)) return result;
  }
  return Result::Ok;
}

// An icon is the largest square in the middle of a cell.
void TextPainter::PaintIcon(uint32_t index) const {
  const bool with_offsets = font.flags & font_flag::offset_icons;
  const math::Size cell = glyphs.CellSize();
  const int edge = std::min(cell.width, cell.height);
  const float shift = with_offsets ? icon_baseline_share * glyphs.BaselineOffset() : 0;
  const uint32_t colour =
      font.flags & font_flag::grey_icons ? GreyOf(font.current_colour) : font.current_colour | argb::rgb_mask;

  for (const math::Vector2 offset : with_offsets ? offsets : no_offsets) {
    const float left = std::floor((cell.width - edge) * 0.5f + offset.x + pen.x + 0.5f);
    const float top = std::floor((cell.height - edge) * 0.5f + offset.y + shift + pen.y + 0.5f);
    icons.Draw({left, top, left + edge, top + edge}, index, colour);
  }
}

}  // namespace

Result D3DFont::Draw(int x, int y, std::span<const math::Vector2> offsets, std::string_view text) {
  current_colour = pending_colour != 0 ? pending_colour : colour;
  pending_colour = 0;
  if (!glyphs_) return Result::Ok;
  if (!D3D_Device()) return LogIfFailed("D3DFont::Draw", Result::Fail);

  const int lowering = math::truncate(GetHeight() * GetDesc().vertical_offset);
  const math::Vector2 pen{static_cast<float>(x), static_cast<float>(y) + GetBaselineOffset() + lowering};
  const auto clip = math::RectF::from(D3D_Device()->target()->bounds());
  if (pen.x > clip.right || pen.y > clip.bottom) return Result::Ok;

  return LogIfFailed("D3DFont::Draw", TextPainter{*this, *glyphs_, Icons(), offsets, clip, pen}.Paint(text));
}

Result D3DFont::DrawText(int x, int y, std::string_view text) { return Draw(x, y, no_offsets, text); }

math::Size D3DFont::MeasureText(std::string_view text, uint32_t measure_flags) const {
  if (!glyphs_) return {};
  const bool icons_count = (measure_flags & font_flag::measure_icons) && Icons().texture;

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
      const CachedGlyph glyph = glyphs_->Glyph(element->character);
      line_width += glyph.advance;
      size.width = std::max(size.width, math::saturate(line_width + glyph.margin));
      if (!std::exchange(line_counted, true)) size.height += GetLineHeight();
    }
  }
  return size;
}
