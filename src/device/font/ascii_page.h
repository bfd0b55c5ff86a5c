#pragma once

#include <array>
#include <string_view>

#include "device/font/glyph_page.h"
#include "platform/font/font.h"
#include "platform/math/rect.h"

/// The printable ASCII characters of a font: their widths, and as a rule a page that holds them all.
class AsciiPage {
 public:
  /// An entry is this much wider than its character, half of it on either side.
  static constexpr int margin = 2;

  static bool Holds(std::string_view character) {
    return character.size() == 1 && character[0] >= first && character[0] <= last;
  }

  /// Draws the characters onto a page that is just large enough. When that fails it only measures them.
  void Build(const platform::Font& font, const platform::LogFont& log_font);
  void Measure(const platform::Font& font);

  /// Null when the characters were only measured.
  D3DTexture* Texture() const { return page_.Texture(); }

  const math::Rect& Entry(char character) const { return entries_[character - first]; }
  int LineHeight() const { return Entry(' ').height(); }

 private:
  static constexpr char first = ' ';
  static constexpr char last = '~';

  static constexpr size_t count = last - first + 1;

  /// Each character's place as the font measures it.
  using Places = std::array<math::Rect, count>;
  static Places MeasureAll(const platform::Font& font);

  void Measure(const Places& places);
  bool LayOut(const platform::Font& font, const Places& places, int edge, platform::CoverageMap* canvas);

  GlyphPage page_;
  std::array<math::Rect, count> entries_{};
};
