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
  const auto byte = [&](size_t i) { return i < character.size() ? static_cast<uint8_t>(character[i]) : 0; };
  return byte(0) | byte(1) << 8;
}

constexpr bool IsWhiteSpace(char32_t c) { return c == U' ' || (c >= U'\t' && c <= U'\r') || c == ideographic_space; }

}  // namespace

math::Size CellPage::CellSize(const platform::Font& font, const platform::LogFont& log_font) {
  math::Size size{font.size(), font.line_height()};
  if (log_font.is_bold()) size.width += 1;
  if (log_font.italic) size.width += font.measure_box(ideographic_space).width / 4;
  return size;
}

platform::Result CellPage::Create(std::shared_ptr<platform::Font> font, const platform::LogFont& log_font, int edge) {
  const math::Size size = CellSize(*font, log_font);
  if (size.width > edge || size.height > edge) return platform::Result::Fail;

  const std::string name = fmt::sprintf("SJIS:%s(%d,%d)", log_font.face(), log_font.width, log_font.height);
  if (const auto result = page_.CreatePageTexture(log_font, edge, name); failed(result)) return result;

  font_ = std::move(font);
  for (int y = 0; y + size.height <= edge; y += size.height) {
    for (int x = 0; x + size.width <= edge; x += size.width) cells_.push_back({.place = math::Rect::at({x, y}, size)});
  }
  return platform::Result::Ok;
}

const CellPage::Cell* CellPage::FindCell(std::string_view character) const {
  const auto found = cell_by_code_.find(CodeOf(character));
  return found == cell_by_code_.end() ? nullptr : found->second;
}

const CellPage::Cell& CellPage::RenderCellGlyph(std::string_view character) {
  Cell& cell = TakeOldestCell();
  const char32_t code_point = sjis::code_point(character).value_or(undefined_character);

  platform::CoverageMap& canvas = GDIPLUS::GetScratchBitmap(cell.place.size());
  font_->draw(code_point, canvas, {-font_->padding(), 0});
  page_.Store(canvas, cell.place);

  cell.age = newest_age;
  cell.code = CodeOf(character);
  cell.advance = Advance(character, code_point, cell.place.width());
  cell_by_code_[cell.code] = &cell;
  return cell;
}

CellPage::Cell& CellPage::TakeOldestCell() {
  for (Cell& cell : cells_) {
    if (cell.age > 0) --cell.age;
  }
  Cell& oldest = *std::ranges::min_element(cells_, {}, &Cell::age);
  cell_by_code_.erase(oldest.code);
  return oldest;
}

float CellPage::Advance(std::string_view character, char32_t code_point, int cell_width) const {
  if (IsWhiteSpace(code_point)) return character.size() == 1 ? cell_width * 0.5f : cell_width;
  return std::min(font_->measure_box(code_point).width - 2 * font_->padding(), cell_width);
}
