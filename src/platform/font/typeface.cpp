#include "platform/font/typeface.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <span>

#include "platform/math/convert.h"

namespace platform {
namespace {

constexpr FT_Pos pixel = 64;         // Outlines are in 26.6 fixed point,
constexpr FT_Fixed unity = 0x10000;  // and matrices in 16.16.
constexpr FT_Fixed slant = unity / 5;

/// Synthetic bold widens the stems by one pixel for every so many pixels of height.
constexpr int height_per_bold_pixel = 24;

int round_to_pixels(FT_Pos length) { return static_cast<int>((length + pixel / 2) / pixel); }

// The automatic hints keep the strokes of small kanji apart better than those of the faces do.
FT_Int32 load_flags(const GlyphStyle& style) {
  return FT_LOAD_NO_BITMAP | FT_LOAD_FORCE_AUTOHINT | (style.antialiased ? FT_LOAD_TARGET_NORMAL : FT_LOAD_TARGET_MONO);
}

/// Small glyphs grow only sideways, so that the gaps between the strokes of a kanji stay open.
void embolden(FT_Outline& outline, const GlyphStyle& style) {
  const FT_Pos strength = style.height * pixel / height_per_bold_pixel;
  const FT_Pos sideways = style.antialiased ? strength : std::max(1, round_to_pixels(strength)) * pixel;
  const FT_Pos upwards = strength / (2 * pixel) * pixel;
  FT_Outline_EmboldenXY(&outline, sideways, upwards);
}

/// Squeezes what reaches above or below the line, since a glyph page would cut it off.
void fit_into_line(FT_Outline& outline, const LineMetrics& line) {
  FT_BBox box;
  FT_Outline_Get_CBox(&outline, &box);
  const FT_Pos top = line.ascent * pixel;
  const FT_Pos bottom = -line.descent * pixel;
  if (box.yMax < 0 && box.yMin < bottom) return FT_Outline_Translate(&outline, 0, bottom - box.yMin);  // An underscore.

  for (FT_Vector& point : std::span(outline.points, outline.n_points)) {
    if (point.y > 0 && box.yMax > top) point.y = FT_MulDiv(point.y, top, box.yMax);
    if (point.y < 0 && box.yMin < bottom) point.y = FT_MulDiv(point.y, bottom, box.yMin);
  }
}

/// The bottom of the line stays in place, so nothing leans out to the left.
void lean(FT_Outline& outline, int descent) {
  const FT_Matrix shear{unity, slant, 0, unity};
  FT_Outline_Transform(&outline, &shear);
  FT_Outline_Translate(&outline, FT_MulFix(descent * pixel, slant), 0);
}

CoverageMap coverage_of(const FT_Bitmap& bitmap) {
  CoverageMap ink({static_cast<int>(bitmap.width), static_cast<int>(bitmap.rows)});
  for (int y = 0; y < ink.size().height; ++y) {
    const uint8_t* source = bitmap.buffer + y * bitmap.pitch;
    for (int x = 0; uint8_t & coverage : ink.row(y)) {
      if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO) {
        coverage = source[x / 8] & (0x80 >> x % 8) ? CoverageMap::full : 0;
      } else {
        coverage = source[x];
      }
      ++x;
    }
  }
  return ink;
}

}  // namespace

Typeface::Rasteriser Typeface::start_rasteriser() {
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0) return nullptr;
  return {library, FT_Done_FreeType};
}

std::shared_ptr<Typeface> Typeface::open(const Rasteriser& rasteriser, const FaceFile& file) {
  FT_Face opened = nullptr;
  if (FT_New_Face(rasteriser.get(), file.path.c_str(), file.index, &opened) != 0) return nullptr;
  // The deleter holds the rasteriser, which must outlive its faces.
  std::shared_ptr<FT_FaceRec_> face(opened, [rasteriser](FT_Face closing) { FT_Done_Face(closing); });
  if (!FT_IS_SCALABLE(face)) return nullptr;
  return std::make_shared<Typeface>(std::move(face), file);
}

LineMetrics Typeface::line_metrics(int height) const {
  const double scale = static_cast<double>(height) / face_->units_per_EM;
  const int line = std::max(1, math::round_to_even((face_->ascender - face_->descender) * scale));
  const int descent = std::clamp(math::ceil_to_int(-face_->descender * scale), 0, line);
  return {line - descent, descent};
}

std::optional<Glyph> Typeface::render(char32_t character, const GlyphStyle& style) {
  const FT_UInt index = FT_Get_Char_Index(face_.get(), character);
  if (index == 0) return std::nullopt;
  if (face_->size->metrics.y_ppem != style.height && FT_Set_Pixel_Sizes(face_.get(), 0, style.height) != 0) {
    return std::nullopt;
  }
  if (FT_Load_Glyph(face_.get(), index, load_flags(style)) != 0) return std::nullopt;

  const FT_GlyphSlot slot = face_->glyph;
  // Hinting moves the advances of a fixed-pitch face apart, so there the designed ones hold.
  int advance = round_to_pixels(fixed_pitch() ? FT_MulFix(slot->linearHoriAdvance, pixel) : slot->advance.x);
  if (style.bold && !file_.bold) {
    embolden(slot->outline, style);
    ++advance;
  }
  fit_into_line(slot->outline, style.line);
  if (style.italic && !file_.italic) lean(slot->outline, style.line.descent);

  if (FT_Render_Glyph(slot, style.antialiased ? FT_RENDER_MODE_NORMAL : FT_RENDER_MODE_MONO) != 0) return std::nullopt;
  return Glyph{coverage_of(slot->bitmap), {slot->bitmap_left, -slot->bitmap_top}, advance};
}

}  // namespace platform
