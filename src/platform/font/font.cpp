/*
 * Turns a font description into glyphs placed in padded boxes, with rules drawn over them.
 * FontLibrary picks and shares the typefaces, and a Font asks first its face and then its fallback
 * for each glyph. Measuring and drawing both go through Font::glyph, so they agree on the width.
 */
#include "platform/font/font.h"

#include <algorithm>
#include <cstdlib>

#include "platform/font/installed_faces.h"
#include "platform/math/convert.h"

namespace platform {
namespace {

constexpr char32_t middle_dot = U'・';

/// Underlines and strike-outs are one pixel thick for every so many pixels of height.
constexpr int height_per_rule_pixel = 16;

constexpr bool is_control(char32_t character) { return character < U' ' || character == U'\x7F'; }

}  // namespace

Font::Font(const LogFont& description, std::shared_ptr<Typeface> face, std::shared_ptr<Typeface> fallback,
           float leading)
    : face_(std::move(face)),
      fallback_(std::move(fallback)),
      style_{.height = std::abs(description.height),
             .bold = description.is_bold(),
             .italic = description.italic != 0,
             .antialiased = description.quality != FontQuality::NonAntialiased},
      underline_(description.underline != 0),
      strike_out_(description.strike_out != 0) {
  style_.line = face_->line_metrics(size());
  // The extra room goes below the baseline, so the text keeps its place in the line. A height of
  // 24 with a leading of 0.1 adds 3 pixels.
  style_.line.descent += math::ceil_to_int(size() * leading);
}

math::Size Font::measure_box(char32_t character) const {
  return {glyph(character).advance + 2 * padding(), line_height()};
}

math::Rect Font::measure_character(char32_t character) const {
  return math::Rect::at({padding(), 0}, {glyph(character).advance, line_height()});
}

void Font::draw(char32_t character, CoverageMap& canvas, math::Point origin) const {
  const Glyph shape = glyph(character);
  // The pen stands on the baseline, and glyph offsets count from there.
  const math::Point pen = origin + math::Point{padding(), ascent()};
  const math::Point corner = pen + shape.offset;
  for (int y = 0; y < shape.ink.size().height; ++y) {
    for (int x = 0; const uint8_t coverage : shape.ink.row(y)) canvas.cover(corner + math::Point{x++, y}, coverage);
  }
  draw_rules(canvas, pen, shape.advance);
}

Glyph Font::glyph(char32_t character) const {
  if (is_control(character)) character = U' ';
  auto found = face_->render(character, style_);
  if (!found) found = fallback_->render(character, style_);
  if (!found) found = fallback_->render(middle_dot, style_);
  // Without even a middle dot, the character is an empty space of full width.
  if (!found) return {.advance = size()};

  // Glyphs are cut out by their measured width, so one that reaches out of its place gets a wider one.
  Glyph& shape = *found;
  shape.offset.x = std::max(shape.offset.x, 0);
  // Slanted ink may pass the advance by one column. With an offset of 2 and ink 20 wide, the
  // advance is at least 21.
  if (style_.italic) shape.advance = std::max(shape.advance, shape.offset.x + shape.ink.size().width - 1);
  return std::move(shape);
}

void Font::draw_rules(CoverageMap& canvas, math::Point pen, int width) const {
  // Heights below 16 would give no rule at all without the lower limit; 48 gives 3 pixels.
  const math::Size rule{width, std::max(1, size() / height_per_rule_pixel)};
  if (underline_)
    canvas.fill(math::Rect::at({pen.x, pen.y + style_.line.descent - rule.height}, rule), CoverageMap::full);
  // At size 24 the strike-out's lower edge lies 8 pixels above the baseline.
  if (strike_out_) canvas.fill(math::Rect::at({pen.x, pen.y - size() / 3 - rule.height}, rule), CoverageMap::full);
}

std::shared_ptr<Font> FontLibrary::open(const LogFont& description) {
  if (!ready() || description.height == 0) return nullptr;
  // Both signs are compared directly, since the lowest int32_t has no absolute value. Font's
  // constructor relies on this check.
  if (description.height < -max_height || description.height > max_height) return nullptr;

  const auto file = find_face(description);
  auto fallback = typeface_in(find_face({.char_set = CharSet::ShiftJis}));
  auto face = typeface_in(file);
  // The face and the fallback stand in for each other, so a Font has two usable pointers even if
  // just one file opens.
  if (!face) face = fallback;
  if (!face) return nullptr;
  return std::make_shared<Font>(description, face, fallback ? fallback : face, file ? file->leading : 0);
}

std::shared_ptr<Typeface> FontLibrary::typeface_in(const std::optional<FaceFile>& file) {
  if (!file) return nullptr;
  // Fonts of different sizes and styles share one typeface per file and index. A file that fails
  // to open leaves a null entry and is tried again next time.
  auto& typeface = typefaces_[{file->path, file->index}];
  if (!typeface) typeface = Typeface::open(rasteriser_, *file);
  return typeface;
}

}  // namespace platform
