/*
 * Keeps a grid menu's items, settings and appearances, and records in `stale_` what each change
 * makes out of date. Later work claims its bits through TakeStale, so several changes in a row
 * cost one update. Accessors that hand out something changeable set their bits beforehand, because
 * they cannot see what the caller then does with it. The handlers for activation, focus and time
 * keep the menu alive while they run, since a callback may release its last owner.
 */
#include "menu/menu2/grid/menu2.h"

#include <algorithm>
#include <utility>

#include "menu/menu2/font.h"
#include "menu/menu2/widget/widgets.h"

namespace menu2 {

std::shared_ptr<CMenu2> CMenu2::Create(DecideCallback on_decide, math::Vector2 position, math::Vector2 size) {
  return std::make_shared<CMenu2>(position, size, std::move(on_decide));
}

CMenu2::CMenu2(math::Vector2 position, math::Vector2 size, DecideCallback on_decide)
    : CWidget(position), SMenu2Callbacks{.onDecide = std::move(on_decide)}, size_(size) {
  for (const Orientation axis : both_orientations) {
    ScrollBar(axis).appearance = std::make_shared<CStandardScrollBarAppearance>(axis);
  }
  for (const Arrow arrow : all_arrows)
    ScrollArrow(arrow).appearance = std::make_shared<CStandardButtonAppearance>(arrow);
}

CMenu2::~CMenu2() {
  // This comes first, while the items and appearances still exist for the callback to look at.
  if (onDestroy) onDestroy(*this);
  DropHoverBalloon();
  // The callbacks may hold other widgets, whose going must not reach what is left of this one.
  GetAdvancables().Remove(this);
  GetWidgets().Remove(this);
}

// Answers whether any of the asked bits was set, and clears just those: 0x14 asked for 0x4 gives
// true and leaves 0x10. They are cleared before the caller starts its work, so whatever that work
// marks again is kept.
bool CMenu2::TakeStale(uint32_t what) { return (std::exchange(stale_, stale_ & ~what) & what) != 0; }

bool CMenu2::SetColumnCount(size_t count) {
  count = std::max<size_t>(count, 1);
  // The edit column must survive: with column 2 chosen, a count of 2 is refused and 3 is accepted.
  // The comparison respects the sign, so `header_index`, which is -1, refuses no count.
  if (std::cmp_less_equal(count, edit_column_)) return false;
  if (count != columns_.size()) stale_ |= stale_sizes;
  columns_.resize(count);
  return true;
}

bool CMenu2::SetColumn(Column column, size_t index) {
  if (index >= columns_.size()) return false;
  columns_[index] = std::move(column);
  stale_ |= stale_sizes | stale_cursor;
  return true;
}

void CMenu2::SetEditColumn(int32_t column) {
  // A column that does not exist leaves the choice alone. Together with the refusal in
  // SetColumnCount this lets TouchItems index `columns_` without a check of its own.
  if (ColumnItems(column)) edit_column_ = column;
}

const std::vector<CMenu2Item>* CMenu2::ColumnItems(int32_t column) const {
  if (column == header_index) return &header_column_;
  return column >= 0 && column < std::ssize(columns_) ? &columns_[column].rows : nullptr;
}

std::vector<CMenu2Item>& CMenu2::TouchItems() {
  // Changes in place mark only the cursor, because a flag may have made its cell unselectable.
  // Adding or removing rows has to go through Items, which marks everything.
  stale_ |= stale_cursor;
  if (edit_column_ == header_index) return header_column_;
  if (columns_.empty()) SetColumnCount(1);
  return columns_[edit_column_].rows;
}

std::vector<CMenu2Item>& CMenu2::Items() {
  // The marks are set now, before the caller's change. A reference kept past the next update would
  // change the items unnoticed, so fetch it anew each time.
  stale_ |= stale_all;
  DropHoverBalloon();
  return TouchItems();
}

std::span<const CMenu2Item> CMenu2::Items() const {
  const std::vector<CMenu2Item>* items = ColumnItems(edit_column_);
  return items ? *items : std::span<const CMenu2Item>();
}

const CMenu2Item* CMenu2::ItemAt(GridT cell) const {
  const std::vector<CMenu2Item>* items = ColumnItems(cell.col);
  return items && cell.row >= 0 && cell.row < std::ssize(*items) ? &(*items)[cell.row] : nullptr;
}

bool CMenu2::ItemHas(GridT cell, uint32_t flag) const {
  const CMenu2Item* item = ItemAt(cell);
  return item && item->Has(flag);
}

CMenu2Item* CMenu2::GetItem(GridT cell) {
  stale_ |= stale_cursor;
  // The cast is sound because the items belong to this menu, which is not const here. The pointer
  // lasts until the column's vector reallocates or loses the item.
  return const_cast<CMenu2Item*>(ItemAt(cell));
}

CMenu2Item* CMenu2::CurrentItem() {
  const auto alive = KeepAlive();
  // Pending changes are settled first, so the cell is looked up with an up-to-date cursor. The
  // result is null where that cell has no item.
  return const_cast<CMenu2Item*>(ItemAt(Refresh()));
}

int32_t CMenu2::GetRowCount() const {
  // The longest column counts, row headers included: columns of 3 and 5 rows beside 4 headers give
  // 5. Shorter columns therefore have cells without an item, for which ItemAt answers null.
  size_t count = header_column_.size();
  for (const Column& column : columns_) count = std::max(count, column.rows.size());
  return static_cast<int32_t>(count);
}

bool CMenu2::HasColumnHeaders() const {
  return std::ranges::any_of(columns_, [](const Column& column) { return !column.header.label.empty(); });
}

void CMenu2::Clear() {
  stale_ |= stale_all;
  DropHoverBalloon();
  header_column_.clear();
  // The column headers go too, but the edit column stays valid because the number of columns does
  // not change.
  std::ranges::fill(columns_, Column());
}

void CMenu2::SetPosition(math::Vector2 position) {
  if (std::exchange(position_, position) != position) stale_ |= stale_view | stale_frame;
}

void CMenu2::SetSize(math::Vector2 size) {
  if (std::exchange(size_, size) != size) stale_ |= stale_all;
}

void CMenu2::SetCellSize(math::Vector2 size) {
  if (std::exchange(cell_request_, size) != size) stale_ |= stale_sizes | stale_frame;
}

void CMenu2::SetHeaderSize(math::Vector2 size) {
  if (std::exchange(header_request_, size) != size) stale_ |= stale_sizes | stale_frame;
}

SMenu2Options& CMenu2::Options() {
  stale_ |= stale_view | stale_frame;
  return options_;
}

const Ref<D3DFont>& CMenu2::GetFont() {
  // If this fails the font stays empty, and the next call tries again.
  if (!font_) font_ = MakeFont(default_font_height, FontFamily::Gothic);
  return font_;
}

void CMenu2::SetFont(Ref<D3DFont> font) {
  font_ = std::move(font);
  stale_ |= stale_sizes;
}

void CMenu2::SetCursorAppearance(std::shared_ptr<CCursorAppearance> appearance) {
  if (appearance == cursor_appearance_) return;
  cursor_appearance_ = std::move(appearance);
  stale_ |= stale_cursor;
  // A new appearance gets the cell size of the last update, which may be older than a size just
  // requested.
  if (cursor_appearance_) cursor_appearance_->SetSize(sizes_.cell);
}

void CMenu2::SetFrameAppearance(std::shared_ptr<CFrameAppearance> appearance) {
  frame_appearance_ = std::move(appearance);
  stale_ |= stale_frame | stale_decorations;
}

const std::shared_ptr<CFrameAppearance>& CMenu2::FrameAppearance() {
  stale_ |= stale_frame;
  return frame_appearance_;
}

Decoration<CScrollBarAppearance>& CMenu2::ScrollBar(Orientation axis) {
  stale_ |= stale_decorations;
  return bars_.at(static_cast<size_t>(axis));
}

Decoration<CButtonAppearance>& CMenu2::ScrollArrow(Arrow arrow) {
  stale_ |= stale_decorations;
  return arrows_.at(static_cast<size_t>(arrow));
}

DrawState CMenu2::GetDrawState() const {
  if (!IsActive()) return DrawState::Inactive;
  return focused_ ? DrawState::Focused : DrawState::Unfocused;
}

void CMenu2::OnActivate(bool active) {
  const auto alive = KeepAlive();
  stale_ |= stale_cursor | stale_decorations;
  // Forgets a button that is still held, so its release finds no press on record.
  if (!active) press_.reset();
  if (onActivate) onActivate(*this, active);
}

void CMenu2::OnFocus(bool focused) {
  const auto alive = KeepAlive();
  if (std::exchange(focused_, focused) != focused) stale_ |= stale_cursor;
  if (!focused) press_.reset();
  if (onFocus) onFocus(*this, focused);
}

void CMenu2::Advance(double step) {
  const auto alive = KeepAlive();
  if (onAdvance) onAdvance(*this, step);
}

}  // namespace menu2
