#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "device/font/glyph_page.h"
#include "platform/font/font.h"
#include "platform/math/rect.h"
#include "platform/result.h"

/// A page of equal cells into which characters are drawn as they are first needed. When it is full, the cell that was
/// written longest ago is taken, however often it has been used since.
///
/// A page that may grow doubles its edge, up to `largest_growth_edge`, rather than take a cell that the frame being
/// drawn has used: the glyphs of one frame then fit, and are not rendered again in every frame.
class CellPage {
 public:
  struct Cell {
    uint32_t age = 0;   ///< Counts down with every glyph that is rendered; 0 means free.
    uint32_t code = 0;  ///< The character's first byte, and above it the second.
    math::Rect place;
    float advance = 0;
    uint64_t frame = 0;  ///< The last that used it, counted from 1; 0 for none.
  };

  static constexpr int largest_growth_edge = 2048;

  /// Room for a full-width character of the font.
  static math::Size CellSize(const platform::Font& font, const platform::LogFont& log_font);

  /// Fails when not even one cell fits.
  platform::Result Create(std::shared_ptr<platform::Font> font, const platform::LogFont& log_font, int edge);

  void AllowGrowth() { growable_ = true; }

  /// Null until it has been created, and the functions below must not be called.
  D3DTexture* Texture() const { return page_.Texture(); }
  int Edge() const;

  // A frame is the device's frame that draws or measures with the page, counted from 1; 0 stands for none.

  /// Null when the character is not on the page.
  const Cell* FindCell(std::string_view character) const;
  /// Draws the character into the cell written longest ago.
  const Cell& RenderCellGlyph(std::string_view character, uint64_t frame);

  /// The character's cell, found or else rendered, as the frame uses it.
  const Cell& Use(std::string_view character, uint64_t frame);

 private:
  Cell& TakeOldestCell(uint64_t frame);
  Cell& OldestCell();
  void Grow();
  void LayOut(int edge);
  float Advance(std::string_view character, char32_t code_point, int cell_width) const;

  std::shared_ptr<platform::Font> font_;
  platform::LogFont log_font_;
  std::string name_;
  math::Size cell_size_;
  bool growable_ = false;
  GlyphPage page_;
  std::vector<Cell> cells_;
  std::unordered_map<uint32_t, Cell*> cell_by_code_;
};
