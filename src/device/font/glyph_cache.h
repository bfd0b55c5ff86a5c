#pragma once

#include <string_view>

#include "device/font/ascii_page.h"
#include "device/font/cell_page.h"
#include "device/font/font.h"

/// A character's picture and the room it takes.
struct CachedGlyph {
  D3DTexture* page = nullptr;  ///< Null when the font cannot show the character.
  math::Rect source;
  float advance = 0;
  int margin = 0;  ///< What a text that ends with it is wider than its advances.
};

/// The glyphs of one normalised description, which live as long as a font holds them.
class D3DFont::SSharedObject {
 public:
  SSharedObject(const SFontDesc& desc, int page_size);

  /// After a failure the cache still gives the glyphs that it can.
  platform::Result CreatePages();

  /// Renders the character if it is not cached yet, which may take the cell of an earlier answer. `frame` is the
  /// device's frame that uses it, counted from 1, or 0 for none.
  CachedGlyph Glyph(std::string_view character, uint64_t frame);

  /// Lets the cell page grow to hold what a frame draws.
  void AllowPageGrowth() { cells_.AllowGrowth(); }

  const SFontDesc& Desc() const { return desc_; }
  int PageSize() const { return cells_.Texture() ? cells_.Edge() : page_size_; }
  int BaselineOffset() const { return baseline_offset_; }
  int LineHeight() const { return ascii_.LineHeight(); }
  math::Size CellSize() const { return cell_size_; }
  /// The page whose glyphs never change, or null.
  const D3DTexture* AsciiTexture() const { return ascii_.Texture(); }

 private:
  bool IsJapanese() const { return desc_.log_font.char_set == platform::CharSet::ShiftJis; }
  CachedGlyph AsciiGlyph(char character) const;
  CachedGlyph CellGlyph(std::string_view character, uint64_t frame);

  SFontDesc desc_;
  int page_size_;
  int baseline_offset_;
  math::Size cell_size_;
  AsciiPage ascii_;
  CellPage cells_;
};
