#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "platform/font/coverage_map.h"
#include "platform/font/log_font.h"
#include "platform/font/typeface.h"

namespace platform {

/// Measures and draws single characters in one face, size and style. Main thread only.
///
/// A character is laid out in a box that is one line high and leaves `padding()` empty on either side of it. A
/// character that the face lacks comes from the default Japanese face, or shows as a middle dot.
class Font {
 public:
  Font(const LogFont& description, std::shared_ptr<Typeface> face, std::shared_ptr<Typeface> fallback, float leading);

  /// The height and width of a full-width character.
  int size() const { return style_.height; }
  int padding() const { return size() / 6; }
  int ascent() const { return style_.line.ascent; }
  int line_height() const { return style_.line.height(); }
  bool has_variable_pitch() const { return !face_->fixed_pitch(); }

  /// The size of a character's box, with the padding.
  math::Size measure_box(char32_t character) const;

  /// Where the character lies inside its box.
  math::Rect measure_character(char32_t character) const;

  /// Draws a character whose box has its top left corner at `origin`.
  void draw(char32_t character, CoverageMap& canvas, math::Point origin) const;

 private:
  Glyph glyph(char32_t character) const;
  void draw_rules(CoverageMap& canvas, math::Point pen, int width) const;

  std::shared_ptr<Typeface> face_;
  std::shared_ptr<Typeface> fallback_;
  GlyphStyle style_;
  bool underline_;
  bool strike_out_;
};

/// Makes fonts, which share its open face files and may outlive it.
class FontLibrary {
 public:
  static constexpr int max_height = 2048;

  /// False when the rasteriser did not start. No font can be opened then.
  bool ready() const { return rasteriser_ != nullptr; }

  /// Null for a height of 0 or beyond `max_height`, and on a computer without fonts.
  std::shared_ptr<Font> open(const LogFont& description);

 private:
  std::shared_ptr<Typeface> typeface_in(const std::optional<FaceFile>& file);

  Typeface::Rasteriser rasteriser_ = Typeface::start_rasteriser();
  std::map<std::pair<std::string, int>, std::shared_ptr<Typeface>> typefaces_;
};

}  // namespace platform
