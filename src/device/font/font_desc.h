#pragma once

#include <cstdint>

#include "platform/font/log_font.h"

namespace font_flag {

// How glyphs are cached. Fonts that differ in these share nothing.
constexpr uint32_t no_ascii_page = 0x1;
constexpr uint32_t proportional = 0x2;  ///< A glyph from a cell advances by its own width.
constexpr uint32_t automatic = 0x4;     ///< Both of the above, if the face has a variable pitch.
constexpr uint32_t mode_mask = 0x7;

// How one font draws.
constexpr uint32_t ignore_colours = 0x100;  ///< Every colour code gives the default colour.
constexpr uint32_t hide_icons = 0x200;      ///< Icons still take their room.
constexpr uint32_t offset_icons = 0x400;    ///< Icons are drawn at every offset, and follow the baseline.
constexpr uint32_t grey_icons = 0x800;      ///< Icons are tinted with the grey of the text colour.
constexpr uint32_t measure_icons = 0x10000;

}  // namespace font_flag

/// What a font is made from. Saved games store it as it is.
struct SFontDesc {
  platform::LogFont log_font;
  float vertical_offset = 0;  ///< Text is drawn lower by this share of its height.
  uint32_t flags = 0;

  bool operator==(const SFontDesc&) const = default;
};
static_assert(sizeof(SFontDesc) == 68);

/// The numbers are the face styles of the menus.
enum class FontFamily { Arial = 0, Gothic, ProportionalGothic, ProportionalMincho, Meiryo };

struct DefaultFontStyle {
  int32_t height = 0;
  bool bold = false;
  bool antialiased = true;
};

/// One of the program's default descriptions: `InitLogFont(FontFamily::Gothic, {.height = 20, .bold = true})`.
SFontDesc InitLogFont(FontFamily family, DefaultFontStyle style = {});

/// The face of the story text until the player chooses another.
inline SFontDesc DefaultMessageFont(int32_t height = 0) { return InitLogFont(FontFamily::Gothic, {.height = height}); }
