/*
 * Builds the default descriptions from a family and a style. The width stays unset here;
 * `D3D_CreateFont` derives it from the height.
 */
#include "device/font/font_desc.h"

#include <string_view>

#include "platform/text/sjis.h"

namespace {

std::string_view FaceName(FontFamily family) {
  switch (family) {
    case FontFamily::Arial: return "Arial";
    case FontFamily::Gothic: break;
    case FontFamily::ProportionalGothic: return "ＭＳ Ｐゴシック"_sjis;
    case FontFamily::ProportionalMincho: return "ＭＳ Ｐ明朝"_sjis;
    case FontFamily::Meiryo: return "メイリオ"_sjis;
  }
  // Reached by `Gothic` and also by a number outside the enumeration, so a face is named in either
  // case.
  return "ＭＳ ゴシック"_sjis;
}

}  // namespace

SFontDesc InitLogFont(FontFamily family, DefaultFontStyle style) {
  using platform::CharSet;
  using platform::FontQuality;

  SFontDesc desc{.log_font = {.height = style.height,
                              .weight = style.bold ? platform::bold_font_weight : platform::normal_font_weight,
                              .char_set = family == FontFamily::Arial ? CharSet::Ansi : CharSet::ShiftJis,
                              .quality = style.antialiased ? FontQuality::Antialiased : FontQuality::NonAntialiased}};
  desc.log_font.set_face(FaceName(family));
  // Puts the Latin letters of this face into cells too, and lets each glyph advance by its own
  // width. The other families keep flags of 0.
  if (family == FontFamily::Meiryo) desc.flags = font_flag::no_ascii_page | font_flag::proportional;
  return desc;
}
