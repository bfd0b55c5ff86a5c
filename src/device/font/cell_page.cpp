/*
 * Keeps rendered characters in a grid of equal cells and finds them again by their bytes. `Use`
 * looks a character up, has it rendered if it is missing, and marks its cell with the frame.
 * Rendering takes the cell with the lowest age; if the current frame has already used that one,
 * the page first tries to grow. The map points into `cells_`, so whatever replaces that vector
 * must also redirect the map.
 */
#include "device/font/cell_page.h"

#include <fmt/printf.h>

#include <algorithm>
#include <utility>

#include "device/font/rasteriser.h"
#include "platform/text/sjis.h"

namespace {

constexpr uint32_t newest_age = 32766;
constexpr char32_t ideographic_space = U'\u3000';
constexpr char32_t undefined_character = U'・';

uint32_t CodeOf(std::string_view character) {
  // A single byte 0x41 gives 0x0041, and the pair 0x82 0xA0 gives 0xA082. The cast keeps bytes
  // above 0x7F from turning negative.
  const auto byte = [&](size_t i) { return i < character.size() ? static_cast<uint8_t>(character[i]) : 0; };
  return byte(0) | byte(1) << 8;
}

constexpr bool IsWhiteSpace(char32_t c) { return c == U' ' || (c >= U'\t' && c <= U'\r') || c == ideographic_space; }

}  // namespace

math::Size CellPage::CellSize(const platform::Font& font, const platform::LogFont& log_font) {
  math::Size size{font.size(), font.line_height()};
  if (log_font.is_bold()) size.width += 1;
  // A slanted glyph leans out of its box, so the cell gets a quarter of a full width more: 5
  // pixels when the space measures 20.
  if (log_font.italic) size.width += font.measure_box(ideographic_space).width / 4;
  return size;
}

platform::Result CellPage::Create(std::shared_ptr<platform::Font> font, const platform::LogFont& log_font, int edge) {
  cell_size_ = CellSize(*font, log_font);
  if (cell_size_.width > edge || cell_size_.height > edge) return platform::Result::Fail;

  name_ = fmt::sprintf("SJIS:%s(%d,%d)", log_font.face(), log_font.width, log_font.height);
  if (const auto result = page_.CreatePageTexture(log_font, edge, name_); failed(result)) return result;

  font_ = std::move(font);
  log_font_ = log_font;
  LayOut(edge);
  return platform::Result::Ok;
}

int CellPage::Edge() const { return page_.Texture()->TextureSize().width; }

// Cell i lies at column i mod the columns of the page, in row i / the columns.
void CellPage::LayOut(int edge) {
  cells_.clear();
  for (int y = 0; y + cell_size_.height <= edge; y += cell_size_.height) {
    for (int x = 0; x + cell_size_.width <= edge; x += cell_size_.width) {
      cells_.push_back({.place = math::Rect::at({x, y}, cell_size_)});
    }
  }
}

const CellPage::Cell* CellPage::FindCell(std::string_view character) const {
  const auto found = cell_by_code_.find(CodeOf(character));
  return found == cell_by_code_.end() ? nullptr : found->second;
}

const CellPage::Cell& CellPage::Use(std::string_view character, uint64_t frame) {
  const Cell* found = FindCell(character);
  // Rendering may grow the page and move its cells, so the place is counted only once the cell is there.
  if (!found) found = &RenderCellGlyph(character, frame);
  Cell& cell = cells_[found - cells_.data()];
  cell.frame = frame;
  return cell;
}

const CellPage::Cell& CellPage::RenderCellGlyph(std::string_view character, uint64_t frame) {
  Cell& cell = TakeOldestCell(frame);
  const char32_t code_point = sjis::code_point(character).value_or(undefined_character);

  platform::CoverageMap& canvas = GDIPLUS::GetScratchBitmap(cell.place.size());
  // Shifts the glyph left by the font's padding, which `Advance` leaves out of the width too.
  font_->draw(code_point, canvas, {-font_->padding(), 0});
  page_.Store(canvas, cell.place);

  cell.age = newest_age;
  cell.code = CodeOf(character);
  cell.advance = Advance(character, code_point, cell.place.width());
  cell_by_code_[cell.code] = &cell;
  return cell;
}

CellPage::Cell& CellPage::TakeOldestCell(uint64_t frame) {
  for (Cell& cell : cells_) {
    // After three renderings into free cells their ages are 32764, 32765 and 32766, so the lowest
    // age marks the earliest glyph.
    if (cell.age > 0) --cell.age;
  }
  if (const Cell& oldest = OldestCell(); oldest.frame != 0 && oldest.frame == frame) Grow();
  // Looked up again, since growing replaces the cells and adds free ones. If the page could not
  // grow, this is the cell that the frame has already used.
  Cell& oldest = OldestCell();
  // Without this the old character would still be found, and would show the new one's glyph.
  cell_by_code_.erase(oldest.code);
  return oldest;
}

// The first free one, else the one written longest ago.
CellPage::Cell& CellPage::OldestCell() { return *std::ranges::min_element(cells_, {}, &Cell::age); }

// Every cell keeps its index, and its glyph goes along to the cell's new place.
void CellPage::Grow() {
  const int edge = 2 * Edge();
  GlyphPage larger;
  if (!growable_ || edge > largest_growth_edge || failed(larger.CreatePageTexture(log_font_, edge, name_))) return;

  // The exchange moves the vector, so its buffer stays where it was and the map's pointers can
  // still be turned into indices below.
  const std::vector<Cell> cells = std::exchange(cells_, {});
  LayOut(edge);
  for (size_t i = 0; i < cells.size(); ++i) {
    // With cells of 32 pixels, growing from 256 to 512 makes 16 columns out of 8: cell 9 moves
    // from column 1 of row 1 to column 9 of row 0.
    larger.Copy(page_, cells[i].place, cells_[i].place.origin());
    cells_[i] = {cells[i].age, cells[i].code, cells_[i].place, cells[i].advance, cells[i].frame};
  }
  for (auto& [code, cell] : cell_by_code_) cell = &cells_[cell - cells.data()];
  page_ = std::move(larger);
}

float CellPage::Advance(std::string_view character, char32_t code_point, int cell_width) const {
  // White space is not measured: a one-byte character takes half a cell, a two-byte one a whole
  // cell.
  if (IsWhiteSpace(code_point)) return character.size() == 1 ? cell_width * 0.5f : cell_width;
  return std::min(font_->measure_box(code_point).width - 2 * font_->padding(), cell_width);
}
