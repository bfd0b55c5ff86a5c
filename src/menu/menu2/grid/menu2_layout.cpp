/*
 * Works out the grid's sizes, scroll offset and cell positions, and does so again only when flags
 * in stale_ ask for it. The stages build on one another: sizes, then layout, then cursor, and
 * RefreshSizes, RefreshLayout and Refresh each go one stage further. Scrolling keeps two values:
 * scroll_target_, which is the requested offset within its limits, and scroll_, the snapped offset
 * at which the cells are placed. AutoSize replaces automatic measures with ones found from the
 * labels and the screen.
 */
#include <algorithm>
#include <cstdlib>
#include <utility>

#include "base/screen/screen.h"
#include "menu/menu2/grid/menu2.h"
#include "menu/menu2/widget/widgets.h"

namespace menu2 {
namespace {

constexpr double line_spacing = 1.2;
constexpr float fit_allowance = 0.9f;  ///< Added to a measured length before it is cut to whole pixels.
constexpr float scroll_tolerance = 1;  ///< A cell that sticks out no further counts as in view.

// Zero and negative lengths count as not given, just like automatic ones, and a default is derived
// for them.
bool IsGiven(float length) { return length > 0 && length != automatic; }
bool AnyAutomatic(math::Vector2 v) { return v.x == automatic || v.y == automatic; }

math::Vector2 Settled(math::Vector2 request, math::Vector2 found) {
  return {request.x == automatic ? found.x : request.x, request.y == automatic ? found.y : request.y};
}

float Whole(float value) { return static_cast<float>(math::truncate(value)); }

SClipRectSet ClipRect(const math::RectF& area) {
  return SClipRectSet::Of(
      {math::saturate(area.left), math::saturate(area.top), math::saturate(area.right), math::saturate(area.bottom)});
}

/// The least move of a view that brings a stretch into it.
float DistanceIntoView(float start, float end, float view_start, float view_end) {
  // For a view from 100 to 300, a cell from 60 to 100 gives -40, one from 290 to 330 gives 30, and
  // one that ends at 301 gives 0.
  if (view_start > start + scroll_tolerance) return start - view_start;
  return view_end < end - scroll_tolerance ? end - view_end : 0;
}

}  // namespace

void CMenu2::RefreshSizes() {
  if (TakeStale(stale_sizes)) UpdateItems();
}

void CMenu2::RefreshLayout() {
  RefreshSizes();
  if (stale_ & stale_layout) UpdateLayout();
}

GridT CMenu2::Refresh() {
  const auto alive = KeepAlive();
  RefreshLayout();
  if (stale_ & stale_cursor) UpdateCursor();
  return cursor_;
}

float CMenu2::LineHeight() {
  const int32_t height = GetFont() ? std::abs(font_->GetHeight()) : default_font_height;
  return static_cast<float>(math::truncate(height * line_spacing + 0.5));
}

void CMenu2::UpdateItems() {
  SGridSizes s{.count = {static_cast<int32_t>(columns_.size()), GetRowCount()}};

  // A header column of no given width is one more column among the others.
  const bool header_given = IsGiven(header_request_.x);
  const int header_shares =
      !header_given && std::ranges::any_of(header_column_, [](const CMenu2Item& item) { return !item.label.empty(); });
  const float shared_width = header_given ? std::max(size_.x - header_request_.x, 0.0f) : size_.x;
  const auto shares = static_cast<float>(std::max(s.count.col + header_shares, 1));
  // A menu 300 wide with two columns and a labelled header column of no given width makes three
  // shares of 100. With a header width of 60 given, the two columns get 120 each. The minimum of 1
  // keeps later divisions by the cell size from dividing by zero.
  s.cell.x = IsGiven(cell_request_.x) ? cell_request_.x : std::max(shared_width / shares, 1.0f);
  s.header.x = header_given ? header_request_.x : static_cast<float>(header_shares) * s.cell.x;

  // Like a column, a row is at least a pixel high, so that every position lies in some row.
  s.cell.y = IsGiven(cell_request_.y) ? cell_request_.y : std::max(LineHeight(), 1.0f);
  s.header.y = IsGiven(header_request_.y) ? header_request_.y : HasColumnHeaders() ? s.cell.y : 0;

  // Headers larger than the menu leave no room for cells, rather than a negative one.
  s.avail = {std::max(size_.x - s.header.x, 0.0f), std::max(size_.y - s.header.y, 0.0f)};
  const math::Vector2 cells = s.Span({std::max(s.count.col, 1), std::max(s.count.row, 1)});
  // Never less than the room available, so a short list does not count as having a negative
  // overflow.
  s.content = {std::max(cells.x, s.avail.x), std::max(cells.y, s.avail.y)};

  if (cursor_appearance_) cursor_appearance_->SetSize(s.cell);
  if (std::exchange(sizes_, s) != s) stale_ |= stale_view;
}

void CMenu2::UpdateLayout() {
  // The extent and the cells that the scroll snaps to may have changed.
  if (!SetScrollTarget(scroll_target_) && SnappedScroll() != scroll_) ApplyScroll();
  stale_ &= ~stale_layout;

  const GridT first{std::min(RoundPixel(scroll_.x / sizes_.cell.x), sizes_.count.col),
                    std::min(RoundPixel(scroll_.y / sizes_.cell.y), sizes_.count.row)};
  // Compared before layout_ is replaced, because the cursor's placement was worked out from these
  // two old values.
  if (first != layout_.firstVisible || CellOrigin(first) != layout_.firstCellPos) stale_ |= stale_cursor;

  const math::Vector2 start = position_ + sizes_.header, end = position_ + size_;
  const math::RectF area{start.x, start.y, end.x, end.y};
  layout_ = {.cellArea = area,
             .firstVisible = first,
             .firstCellPos = CellOrigin(first),
             .cellAreaLast = start + sizes_.avail - math::Vector2{1, 1},
             .cellClip = ClipRect(area),
             .headerColumnClip = ClipRect({position_.x, area.top, area.left, area.bottom}),
             .headerRowClip = ClipRect({area.left, position_.y, area.right, area.top})};
}

float CMenu2::WidestLabel(std::span<const CMenu2Item> items) {
  float widest = 0;
  if (!GetFont()) return widest;
  for (const CMenu2Item& item : items) widest = std::max(widest, MeasureLabel(*font_, item.label).x);
  return widest;
}

math::Vector2 CMenu2::FittingSize(int32_t rows) {
  float widest = 0;
  for (const Column& column : columns_) {
    widest = std::max({widest, WidestLabel(column.rows), WidestLabel({&column.header, 1})});
  }
  // A negative count is taken as it is, a positive one is held to the rows there are, and 0 means
  // all rows. With 5 rows, -8 gives 8 lines, while 8 and 0 give 5.
  const int32_t lines = rows < 0 ? -rows : rows > 0 ? std::min(rows, GetRowCount()) : GetRowCount();
  // The allowance rounds up all but the smallest fractions: 120.3 becomes 121, and 120 stays 120.
  // The header request is added as it stands, so AutoSize settles it beforehand.
  return {Whole(widest + header_request_.x + fit_allowance),
          Whole(header_request_.y + static_cast<float>(lines) * LineHeight() + fit_allowance)};
}

void CMenu2::AutoSize(int32_t rows) {
  // The order matters: the size includes the header, and the centred position needs the size. Only
  // the automatic component of each pair is replaced.
  if (AnyAutomatic(header_request_)) {
    SetHeaderSize(Settled(header_request_, {WidestLabel(header_column_), HasColumnHeaders() ? LineHeight() : 0}));
  }
  if (AnyAutomatic(size_)) SetSize(Settled(size_, FittingSize(rows)));
  if (AnyAutomatic(position_)) {
    // Centres the menu: on a screen 800 wide, a width of 300 gives x = 250.
    const math::Vector2 margin = (ToVector(math::Size{ScreenWidth, ScreenHeight}) - size_) / 2;
    SetPosition(Settled(position_, {Whole(margin.x + 0.5f), Whole(margin.y + 0.5f)}));
  }
}

math::Vector2 CMenu2::GetScrollTarget() {
  const auto alive = KeepAlive();
  RefreshLayout();
  return scroll_target_;
}

bool CMenu2::SetScrollTarget(math::Vector2 target) {
  RefreshSizes();
  for (const Orientation axis : both_orientations) {
    float& offset = Along(target, axis);
    // With an overflow of 500, a target of 700 becomes 500 and one of -20 becomes 0. An axis that
    // does not scroll is held at 0.
    offset = sizes_.Scrollable(axis) && offset > 0 ? std::min(offset, Along(sizes_.Overflow(), axis)) : 0;
  }
  // Asking for the offset already held does not call onScroll.
  if (std::exchange(scroll_target_, target) == target) return false;
  ApplyScroll();
  return true;
}

math::Vector2 CMenu2::SnappedScroll() const {
  // With a cell height of 20, a target of 47 snaps to 40 and one of 53 to 60. Without snapping the
  // unit is 1, which gives whole pixels.
  const auto nearest = [](float offset, float unit) { return static_cast<float>(RoundHalfAway(offset / unit)) * unit; };
  return {nearest(scroll_target_.x, options_.snapX ? sizes_.cell.x : 1),
          nearest(scroll_target_.y, options_.snapY ? sizes_.cell.y : 1)};
}

void CMenu2::ApplyScroll() {
  const auto alive = KeepAlive();
  if (const math::Vector2 snapped = SnappedScroll(); std::exchange(scroll_, snapped) != snapped) {
    stale_ |= stale_view;
    // The cells have moved under a pointer that may be at rest, so its position has to be looked
    // at again.
    GetWidgets().resendPointer = true;
  }
  // Called even when the snapped offset stays the same, since the target may have moved within one
  // cell.
  if (onScroll) onScroll(*this, scroll_target_, scroll_);
}

void CMenu2::ScrollToCell(GridT cell) {
  const auto alive = KeepAlive();
  // CellRect brings up to date the layout that `view` refers to, so both are read after it.
  const math::RectF rect = CellRect(cell), &view = layout_.cellArea;
  SetScrollTarget(scroll_target_ + math::Vector2{DistanceIntoView(rect.left, rect.right, view.left, view.right),
                                                 DistanceIntoView(rect.top, rect.bottom, view.top, view.bottom)});
}

GridT CMenu2::VisibleCells() {
  RefreshSizes();
  // Counts whole cells, but at least one: 110 available with cells of 20 gives 5.
  return {std::max(math::truncate(sizes_.avail.x / sizes_.cell.x), 1),
          std::max(math::truncate(sizes_.avail.y / sizes_.cell.y), 1)};
}

math::Vector2 CMenu2::CellOrigin(GridT cell) const {
  // Size less available room is the space of the header. Position 10, header 40, scroll 60 and row
  // 5 of height 20 give 10 + 40 - 60 + 100 = 90. It does not read layout_, so UpdateLayout can use
  // it while filling that in.
  return size_ - sizes_.avail + position_ - scroll_ + sizes_.Span(cell);
}

math::RectF CMenu2::CellRect(GridT cell) {
  const auto alive = KeepAlive();
  RefreshLayout();
  return RectAt(CellOrigin(cell), sizes_.cell);
}

std::optional<math::RectF> CMenu2::CellRectClipped(GridT cell) {
  const auto alive = KeepAlive();
  const math::RectF rect = CellRect(cell);
  const math::RectF shown = Overlap(rect, layout_.cellArea);
  // A cell that merely touches the edge of the area has no width or height in view and counts as
  // hidden.
  return shown.width() > 0 && shown.height() > 0 ? std::optional(shown) : std::nullopt;
}

}  // namespace menu2
