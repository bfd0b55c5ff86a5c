// The items of a menu window, and its cursor.

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <utility>

#include "base/log/log.h"
#include "device/font/markup.h"
#include "device/font/rasteriser.h"
#include "menu/window/cursor_timers.h"
#include "menu/window/menu_window.h"
#include "menu/window/window_input.h"
#include "platform/math/convert.h"
#include "platform/text/sjis.h"
#include "platform/text/split.h"

namespace {

/// The room, in lines, that a row of several lines gets beyond its text.
constexpr double multi_line_padding = 0.8;

/// All characters count as one line, whatever they mean to the font that draws them.
int32_t TextWidth(const platform::Font& font, std::string_view text) {
  int32_t width = 0;
  for (const std::string_view character : sjis::Characters(text)) {
    // A character without a code point is measured as a question mark. The padding on both sides
    // of each box is taken off, so that it does not add up along the text.
    width += font.measure_box(sjis::code_point(character).value_or(U'?')).width - 2 * font.padding();
  }
  return width;
}

/// Walks on from a disabled row to an enabled one, or back to the cursor. Some row must be enabled.
int32_t NearestEnabledRow(const CMenuWindow& window, int32_t row, int32_t delta) {
  const int32_t count = window.ItemCount();
  int32_t direction = delta < 0 ? -1 : 1;
  // Only a single step may pass the end, and only once; a longer move turns round there. With five
  // rows, a step down onto a disabled last row goes on to row 0 if the window wraps, and back to
  // row 3 if not.
  bool may_wrap = (window.flags & menu_flag::wrap) && std::abs(delta) <= 1;
  do {
    const bool at_end = !window.FindItem(row + direction);
    if (at_end && !std::exchange(may_wrap, false)) direction = -direction;
    row = (row + direction + count) % count;
  } while (window.IsRowDisabled(row) && row != window.current);
  return row;
}

}  // namespace

int32_t CMenuWindow::AddItem(CMenuWindowItem item) {
  CMenuWindowItem& added = *items_.emplace_back(std::make_shared<CMenuWindowItem>(std::move(item)));
  if (font_desc_.log_font.height != 0 && !Measure(added)) {
    LogPrintf("AddItem error.");
    return -1;
  }
  content_size_.height += row_height;
  Layout();
  return ItemCount() - 1;
}

bool CMenuWindow::Measure(CMenuWindowItem& item) {
  const auto font = GDIPLUS::GetFont(font_desc_.log_font);
  if (!font) return false;

  const auto lines = static_cast<int32_t>(sjis::split(item.text, "\n", sjis::EmptyPieces::Keep).size());
  if (lines > 1) {
    // This one height serves all rows, so a tall item changes that of the others too. Two lines in
    // a font of size 20 give (2 + 0.8) * 20 = 56.
    row_height = math::truncate((lines + multi_line_padding) * font->size());
    max_lines_ = std::max(max_lines_, lines);
  }
  item.rect = {0, 0, TextWidth(*font, StripColourTags(item.text)), row_height};
  content_size_.width = std::max(content_size_.width, item.rect.width());
  return true;
}

void CMenuWindow::ClearItems() {
  items_.clear();
  content_size_ = {};
  Layout();
}

CMenuWindowItem* CMenuWindow::FindItem(int32_t index) const {
  return index >= 0 && index < ItemCount() ? items_[index].get() : nullptr;
}

CMenuWindowItem& CMenuWindow::GetItem(int32_t index) const {
  // A negative index means the cursor's row, and that too is out of range when the list is empty.
  CMenuWindowItem* item = FindItem(index < 0 ? current : index);
  if (!item) throw std::out_of_range("invalid vector<T> subscript");
  return *item;
}

bool CMenuWindow::IsRowDisabled(int32_t index) const {
  const CMenuWindowItem* item = FindItem(index);
  return item && item->IsDisabled();
}

std::optional<math::Rect> CMenuWindow::GetItemRect(int32_t index) const {
  if (index < 0) index = current;
  if (index >= ItemCount()) return std::nullopt;
  // Both edges are held inside the list: a row scrolled out of view gets a height of 0, and one
  // partly out is cut.
  const auto inside = [this](int32_t y) { return std::max(list_rect_.top, std::min(y, list_rect_.bottom)); };
  const int32_t top = list_rect_.top + index * row_height - scroll;
  return math::Rect{list_rect_.left, inside(top), list_rect_.right, inside(top + row_height)};
}

bool CMenuWindow::MoveCursor(int32_t delta) {
  if (flags & menu_flag::no_cursor) return false;
  // The callback may let go of this window, and the flags are still used after it.
  const Ref<CMenuWindow> alive(this);
  const int32_t old_row = std::exchange(current, RowAfterMove(delta));
  ResetMenuCursorTimers();
  ScrollToCursor();
  if (current != old_row) CallCallback(MenuCode::CursorMoved, current);
  if ((flags & menu_flag::pointer_jumps) && !IsMenuDragging()) flags |= menu_flag::anchor_pointer;
  return true;
}

int32_t CMenuWindow::RowAfterMove(int32_t delta) const {
  const int32_t count = ItemCount();
  if (count == 0) return 0;
  // NearestEnabledRow needs an enabled row. Without one the cursor stays, held to the last row in
  // case the list is now shorter.
  if (std::ranges::all_of(items_, &CMenuWindowItem::IsDisabled)) return std::min(current, count - 1);

  const int32_t wanted = current + delta;
  // The remainder of a negative number is negative, hence the second addition: from row 0 of 5, a
  // step up gives -1, then 4. Without wrapping it is held at 0.
  const int32_t row = flags & menu_flag::wrap ? (wanted % count + count) % count : std::clamp(wanted, 0, count - 1);
  return IsRowDisabled(row) ? NearestEnabledRow(*this, row, delta) : row;
}

void CMenuWindow::ScrollToCursor() {
  const int32_t top = std::max(current, 0) * row_height;
  // Scrolls no further than it takes to show the whole row. For row 6, 20 high in a list of 100, a
  // scroll of 0 becomes 120 + 20 - 100 = 40; a scroll of 150 becomes 120.
  scroll = std::max(std::min(scroll, top), top + row_height - list_rect_.height());
  if (ItemCount() <= RowsIn(ListSize().height) && RowsIn(scroll) > 0) scroll = 0;
}
