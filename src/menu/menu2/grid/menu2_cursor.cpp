/*
 * Moves the cursor over the selectable cells of the grid, scrolls its cell into view and takes the
 * mouse pointer to it. MoveCursor looks for a cell along one axis and lets TryMoveTo check and
 * enter it. SetCursor stores the new cell, marks the cursor stale and tells the owner;
 * UpdateCursor works out the placement when Refresh next runs.
 */
#include <algorithm>
#include <utility>

#include "base/settings/options.h"
#include "device/cursor/cursor_glide.h"
#include "menu/menu2/grid/menu2.h"
#include "platform/host/host.h"

namespace menu2 {
namespace {

constexpr float pointer_inset = 8;  ///< From the right edge of the cell, where the pointer hides least of the label.

}  // namespace

void CMenu2::UpdateCursor() {
  // Sets the same cell again, so that a cursor left outside a shrunken grid or on an unselectable
  // cell moves on. This may raise stale_cursor, so the flag is cleared afterwards.
  SetCursor(cursor_, false);
  stale_ &= ~stale_cursor;

  const GridT first = layout_.firstVisible;
  const math::Vector2 place = sizes_.Span({cursor_.col - first.col, cursor_.row - first.row}) + layout_.firstCellPos;
  cursorTransform_ = {.x = place.x, .y = place.y};
  cursorVisible_ = options_.showCursor && !ItemHas(cursor_, cell_flag::hide_cursor);
  if (cursor_appearance_) {
    cursor_appearance_->state = GetDrawState();
    cursor_appearance_->steady = GetDrawState() != DrawState::Focused;
  }
  RestartCursorPulse();
}

void CMenu2::RestartCursorPulse() {
  if (cursor_appearance_) cursor_appearance_->Reset();
}

/// Searches on in the direction in which the cursor is going, and then back from the edge.
std::optional<GridT> CMenu2::SelectableFrom(GridT cell) const {
  const Orientation axis =
      cell.row == cursor_.row && cell.col != cursor_.col ? Orientation::Horizontal : Orientation::Vertical;
  int32_t& index = Along(cell, axis);
  const int32_t onwards = index < Along(cursor_, axis) ? -1 : 1;
  const int32_t limit = std::max(Along(sizes_.count, axis), 1);
  for (const int32_t step : {onwards, -onwards}) {
    for (; index >= 0 && index < limit; index += step) {
      if (!ItemHas(cell, cell_flag::unselectable)) return cell;
    }
    // Steps back from outside the grid onto the edge cell. With five rows, the cursor in row 2 and
    // rows 3 and 4 unselectable, a search from 3 tries 3 and 4, then 4, 3 and 2.
    index -= step;
  }
  return std::nullopt;
}

bool CMenu2::SetCursor(GridT cell, bool scroll) {
  const auto alive = KeepAlive();
  // Not Refresh, which would call UpdateCursor and so come back here.
  RefreshLayout();
  const std::optional<GridT> found = SelectableFrom({std::clamp(cell.col, 0, std::max(sizes_.count.col, 1) - 1),
                                                     std::clamp(cell.row, 0, std::max(sizes_.count.row, 1) - 1)});
  if (!found || *found == cursor_) return false;

  stale_ |= stale_cursor;
  previous_cursor_ = std::exchange(cursor_, *found);
  if (onCursorMove) onCursorMove(*this, cursor_);
  if (scroll) ScrollToCell(cursor_);
  return true;
}

void CMenu2::MoveCursorH(int32_t steps, bool page, bool allow_wrap, bool warp) {
  MoveCursor(Orientation::Horizontal, steps, page, allow_wrap && options_.wrapH, warp);
}

void CMenu2::MoveCursorV(int32_t steps, bool page, bool allow_wrap, bool warp) {
  MoveCursor(Orientation::Vertical, steps, page, allow_wrap && options_.wrapV, warp);
}

/// Takes the first cell from the aim onwards. Failing that, it goes on from the other end, or settles for less.
void CMenu2::MoveCursor(Orientation axis, int32_t steps, bool page, bool wrap, bool warp) {
  if (steps == 0) return;
  const auto alive = KeepAlive();
  GridT cell = Refresh();
  const int32_t start = Along(cell, axis), last = std::max(Along(sizes_.count, axis), 1) - 1;
  const auto try_from = [&](int32_t index, int32_t end, int32_t step) {
    for (; (end - index) * step >= 0; index += step) {
      Along(cell, axis) = index;
      if (TryMoveTo(cell, warp, page)) return true;
    }
    return false;
  };

  const int32_t step = steps < 0 ? -1 : 1, edge = steps < 0 ? 0 : last;
  // Bounding the steps keeps the sum from overflowing, yet lets it pass either edge. With last = 9
  // and start = 4, 1000 steps reach 14: without wrapping the aim is 9; with it the first search is
  // empty and the second runs from 0 to 3.
  const int32_t reach = start + std::clamp(steps, -last - 1, last + 1);
  const int32_t aim = wrap ? reach : std::clamp(reach, 0, last);
  if (try_from(aim, edge, step)) return;
  // Neither of these searches includes the start. Without wrapping, 5 steps from 2 with last = 9
  // try 7, 8, 9 and then 6 down to 3.
  wrap ? try_from(last - edge, start - step, step) : try_from(aim - step, start + step, -step);
}

bool CMenu2::TryMoveTo(GridT cell, bool warp, bool page) {
  const bool in_grid =
      cell.col >= 0 && cell.col < std::ssize(columns_) && cell.row >= 0 && cell.row < std::max(GetRowCount(), 1);
  // Checked here because SetCursor would settle on another cell instead of refusing.
  if (!in_grid || ItemHas(cell, cell_flag::unselectable)) return false;

  const auto alive = KeepAlive();
  // Both are read before SetCursor changes cursor_. Paging then scrolls as far as the cursor
  // moves, so the cursor keeps its place in the view until the scroll meets its limit.
  const math::Vector2 scrolled = GetScrollTarget();
  const math::Vector2 distance = sizes_.Span({cell.col - cursor_.col, cell.row - cursor_.row});
  SetCursor(cell, false);
  if (page) SetScrollTarget(scrolled + distance);
  ScrollToCell(cursor_);
  if (warp) WarpMouseToCursor(true, true);
  return true;
}

bool CMenu2::WarpPointer(bool jump, bool force) {
  WarpMouseToCursor(jump, force);
  return true;
}

void CMenu2::WarpMouseToCursor(bool now, bool force) {
  if (!force && !CursorAutoMove) return;
  const auto alive = KeepAlive();
  AutoSize();

  // In a direction in which the cell is out of view, the first one in view stands in for it.
  const math::RectF cell = CellRect(Refresh()), &area = layout_.cellArea;
  const math::RectF first = Overlap(RectAt({area.left, area.top}, sizes_.cell), area), shown = Overlap(cell, area);
  const math::RectF &across = shown.width() > 0 ? shown : first, &down = shown.height() > 0 ? shown : first;
  // The inset gives way in narrow cells: a cell from 300 to 400 gets x = 392, one from 300 to 310
  // its centre, 305.
  const math::Point target{math::truncate(std::max(CentreOf(across).x, across.right - pointer_inset)),
                           math::truncate(CentreOf(down).y)};
  if (now || !CursorAutoMove) {
    platform::host().window().warp_pointer(target);
  } else {
    CursorTarget = target;
  }
  CancelPointerWarp();
}

}  // namespace menu2
