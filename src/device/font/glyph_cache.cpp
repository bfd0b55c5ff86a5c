/*
 * Finds a character's picture and advance for one font description, using two pages: one of ASCII
 * glyphs and one whose cells are filled as characters are asked for. CreatePages has to run first,
 * since it settles which pages exist and how large a cell is. Glyph then picks the page and, for a
 * font that is not proportional, replaces the advance.
 */
#include "device/font/glyph_cache.h"

#include "device/font/rasteriser.h"

D3DFont::SSharedObject::SSharedObject(const SFontDesc& desc, int page_size)
    : desc_(desc), page_size_(page_size), baseline_offset_(GetBaselineOffset(desc.log_font)) {}

platform::Result D3DFont::SSharedObject::CreatePages() {
  const platform::LogFont& log_font = desc_.log_font;
  const auto font = GDIPLUS::GetFont(log_font);
  if (!font) return platform::Result::Fail;

  if (desc_.flags & font_flag::no_ascii_page) {
    ascii_.Measure(*font);
  } else {
    ascii_.Build(*font, log_font);
  }
  cell_size_ = CellPage::CellSize(*font, log_font);
  // A font that is not Japanese and has its ASCII texture does without cells; CellGlyph then gives
  // an advance and no page.
  return IsJapanese() || !ascii_.Texture() ? cells_.Create(font, log_font, page_size_) : platform::Result::Ok;
}

CachedGlyph D3DFont::SSharedObject::Glyph(std::string_view character, uint64_t frame) {
  const bool proportional = desc_.flags & font_flag::proportional;
  const bool single_byte = character.size() == 1;
  if (!proportional && !single_byte && !IsJapanese()) return {.advance = static_cast<float>(cell_size_.width)};

  const bool ascii = AsciiPage::Holds(character);
  CachedGlyph glyph = ascii && ascii_.Texture() ? AsciiGlyph(character.front()) : CellGlyph(character, frame);
  if (proportional) return glyph;

  if (ascii && !IsJapanese()) {
    glyph.advance = AsciiGlyph(character.front()).advance;
    glyph.margin = AsciiPage::margin;
  } else {
    // In a cell 15 wide, a one-byte character advances by 7.5 and a two-byte one by 15.
    glyph.advance = cell_size_.width * (single_byte ? 0.5f : 1.0f);
    glyph.margin = 0;
  }
  return glyph;
}

CachedGlyph D3DFont::SSharedObject::AsciiGlyph(char character) const {
  const math::Rect& entry = ascii_.Entry(character);
  // The margin is part of the entry's width, so it comes off the advance and is reported apart.
  return {ascii_.Texture(), entry, static_cast<float>(entry.width() - AsciiPage::margin), AsciiPage::margin};
}

CachedGlyph D3DFont::SSharedObject::CellGlyph(std::string_view character, uint64_t frame) {
  if (!cells_.Texture()) return {.advance = cell_size_.width * (character.size() == 1 ? 0.5f : 1.0f)};
  const CellPage::Cell& cell = cells_.Use(character, frame);
  return {cells_.Texture(), cell.place, cell.advance};
}
