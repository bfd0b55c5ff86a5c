#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "base/object/ref.h"
#include "device/font/font.h"
#include "menu/menu2/appearance/button.h"
#include "menu/menu2/appearance/cursor.h"
#include "menu/menu2/appearance/frame.h"
#include "menu/menu2/appearance/scroll_bar.h"
#include "menu/menu2/grid/callbacks.h"
#include "menu/menu2/grid/layout.h"
#include "menu/menu2/widget/advancable.h"
#include "menu/menu2/widget/widget.h"

namespace menu2 {

struct SMenu2Options {
  // The cursor goes round at the ends, unless the key is repeating.
  bool wrapH = false;
  bool wrapV = false;

  // The button counts wherever the pointer is, and `onDecide` gets no cell.
  bool decideAnywhere = false;
  bool cancelAnywhere = true;

  bool showCursor = true;
  bool showFrame = true;
  bool showScrollBars = true;
  bool showArrows = true;
  bool vBarLeft = false;
  bool hBarTop = false;

  // It scrolls by whole cells.
  bool snapX = false;
  bool snapY = true;
};

/// A scroll bar or an arrow of a grid menu.
template <class Appearance>
struct Decoration {
  std::shared_ptr<Appearance> appearance;
  math::Vector2 offset;  ///< The owner's nudge.
  DrawParams placement;
  bool wanted = false;

  bool Shows() const { return wanted && appearance; }
};

/// A framed grid of items with a cursor, headers, scroll bars and balloons. It shows for as long as it is held.
///
///     menu = CMenu2::Create([this](CMenu2& m, bool decided, std::optional<GridT> cell, bool) {
///       if (!decided) menu.reset();
///       else if (cell) Run(m.GetItem(*cell)->value);
///     });
///     menu->Items().emplace_back("Move", move_command, "Walk to another square.");
///     menu->Items().emplace_back(cell_flag::unselectable, "Act");
///     menu->Options().wrapV = true;
///     GetWidgets().Raise(*menu);  // makes it modal
///
/// Setters only note what has changed. The work is done by the next call that is not const and needs the result.
class CMenu2 : public CWidget, public CAdvancable, public SMenu2Callbacks {
 public:
  /// `position` and `size` are those of the frame's inside. By default it is centred, and fits its items.
  static std::shared_ptr<CMenu2> Create(DecideCallback on_decide = {}, math::Vector2 position = both_automatic,
                                        math::Vector2 size = both_automatic);
  CMenu2(math::Vector2 position, math::Vector2 size, DecideCallback on_decide);
  ~CMenu2() override;

  // Items

  /// At least 1. False when the edit column would go.
  bool SetColumnCount(size_t count);
  bool SetColumn(Column column, size_t index);
  std::span<const Column> Columns() const { return columns_; }
  /// Chooses the column of the next five calls, at first 0. `header_index` is the column of the rows' headers.
  void SetEditColumn(int32_t column);
  /// For adding and removing items. Makes the first column if there is none.
  std::vector<CMenu2Item>& Items();
  std::span<const CMenu2Item> Items() const;
  // For changing items in place.
  std::vector<CMenu2Item>::iterator ItemsBegin() { return TouchItems().begin(); }
  std::vector<CMenu2Item>::iterator ItemsEnd() { return TouchItems().end(); }
  CMenu2Item* FrontItem() { return GetItem({edit_column_, 0}); }

  // Each is null where there is no item.
  CMenu2Item* GetItem(GridT cell);
  const CMenu2Item* GetItem(GridT cell) const { return ItemAt(cell); }
  CMenu2Item* CurrentItem();

  int32_t GetRowCount() const;
  bool HasColumnHeaders() const;
  /// Empties the columns and keeps their number.
  void Clear();

  // Sizes. Any component may be `automatic`.

  void SetPosition(math::Vector2 position);
  void SetSize(math::Vector2 size);
  /// By default the columns share the width, and rows suit the font.
  void SetCellSize(math::Vector2 size);
  /// The width of the header column and the height of the header row.
  void SetHeaderSize(math::Vector2 size);
  /// Settles what is automatic, as the first draw would. The width is that of one label, however many columns there
  /// are. Positive `rows` limits the height, and negative `rows` fixes it. Call it before scrolling a new menu.
  void AutoSize(int32_t rows = 0);
  math::Vector2 GetSize() const { return size_; }

  // Looks

  SMenu2Options& Options();
  const SMenu2Options& Options() const { return options_; }
  /// Empty if the default font cannot be made.
  const Ref<D3DFont>& GetFont();
  void SetFont(Ref<D3DFont> font);
  void SetCursorAppearance(std::shared_ptr<CCursorAppearance> appearance);
  void SetFrameAppearance(std::shared_ptr<CFrameAppearance> appearance);
  const std::shared_ptr<CFrameAppearance>& FrameAppearance();
  Decoration<CScrollBarAppearance>& ScrollBar(Orientation axis);
  Decoration<CButtonAppearance>& ScrollArrow(Arrow arrow);
  DrawState GetDrawState() const;

  // Cursor

  /// Brings all up to date, and answers the cursor's cell.
  GridT Refresh();
  GridT GetCursor() const { return cursor_; }
  GridT GetPreviousCursor() const { return previous_cursor_; }
  /// Keeps within the grid, and passes over unselectable items. True when the cursor moved.
  bool SetCursor(GridT cell, bool scroll = true);
  // Negative steps lead left or up. With `page` the view moves as far as the cursor; with `warp` the pointer follows.
  void MoveCursorH(int32_t steps, bool page, bool allow_wrap, bool warp);
  void MoveCursorV(int32_t steps, bool page, bool allow_wrap, bool warp);
  bool TryMoveTo(GridT cell, bool warp, bool page);
  /// Jumps if `now`, else glides. Without `force` it heeds the player's setting.
  void WarpMouseToCursor(bool now, bool force);
  void Decide(bool decided, std::optional<GridT> cell, bool by_pointer);

  // Scrolling and geometry

  math::Vector2 GetScrollTarget();
  /// True when the target changed, after it was clamped.
  bool SetScrollTarget(math::Vector2 target);
  void ScrollToCell(GridT cell);
  /// How many whole columns and rows fit; at least one of each.
  GridT VisibleCells();
  math::RectF CellRect(GridT cell);
  /// What shows of the cell, if anything does.
  std::optional<math::RectF> CellRectClipped(GridT cell);
  Hit HitTest(math::Point point, bool accept_anywhere = false);
  // As of the last update, for the drawing callbacks.
  const SGridSizes& Sizes() const { return sizes_; }
  const SGridLayout& Layout() const { return layout_; }

 private:
  static constexpr int32_t default_font_height = 20;

  /// What has to be worked out again.
  enum Stale : uint32_t {
    stale_frame = 0x1,
    stale_decorations = 0x2,
    stale_sizes = 0x4,
    stale_layout = 0x8,
    stale_cursor = 0x10,
    stale_view = stale_layout | stale_cursor | stale_decorations,
    stale_all = stale_view | stale_sizes | stale_frame,
  };

  /// A mouse button that is held, and how things stood when it went down.
  struct PressRecord {
    Input_ID button;
    Hit hit;
    math::Point pointer;
    GridT cursor;
    math::Vector2 scroll_target;
  };

  bool WarpPointer(bool jump, bool force) override;
  void Draw() override;
  uint32_t Input(const SInputEvent& event, uint32_t flags) override;
  void OnActivate(bool active) override;
  void OnFocus(bool focused) override;
  void Advance(double step) override;

  const std::vector<CMenu2Item>* ColumnItems(int32_t column) const;
  std::vector<CMenu2Item>& TouchItems();
  const CMenu2Item* ItemAt(GridT cell) const;
  bool ItemHas(GridT cell, uint32_t flag) const;
  bool TakeStale(uint32_t what);

  // menu2_layout.cpp
  void RefreshSizes();
  void RefreshLayout();
  void UpdateItems();
  void UpdateLayout();
  float LineHeight();
  float WidestLabel(std::span<const CMenu2Item> items);
  math::Vector2 FittingSize(int32_t rows);
  math::Vector2 SnappedScroll() const;
  void ApplyScroll();
  math::Vector2 CellOrigin(GridT cell) const;

  // menu2_cursor.cpp
  void UpdateCursor();
  void RestartCursorPulse();
  std::optional<GridT> SelectableFrom(GridT cell) const;
  void MoveCursor(Orientation axis, int32_t steps, bool page, bool wrap, bool warp);

  // menu2_actions.cpp
  Input_ID ActionOf(const SInputEvent& event);
  bool WheelWrapsTooSoon(bool up);
  void Perform(Input_ID action, bool repeat, bool by_pointer);
  void Run(Input_ID action, bool allow_wrap, bool by_pointer);

  // menu2_pointer.cpp
  std::optional<GridT> CellAt(math::Point point);
  std::optional<Hit> DecorationAt(math::Vector2 point);
  bool AcceptPointer(const SInputEvent& event, uint32_t flags);
  void UpdateHover(const Hit& hit);
  void DropHoverBalloon();
  uint32_t MovePointer(const SInputEvent& event, uint32_t flags);
  uint32_t FollowPointer(const SInputEvent& event, Hit hit, uint32_t flags);
  bool DragThumb(PressRecord press, math::Point pointer);
  Input_ID PressButton(const SInputEvent& event, const Hit& hit);
  bool ReleaseButton(Input_ID button, const Hit& hit, bool anywhere);
  void EndPress();

  // menu2_decorations.cpp
  void UpdateDecorations();
  void PlaceFrame();
  void ChooseDecorations();
  float PlaceBar(Orientation axis);
  void PlaceArrow(Arrow arrow, math::Vector2 half_bars);
  math::Vector2 FrameOffset(math::Point metric) const;
  void Place(DrawParams& placement, math::Vector2 point) const;

  // menu2_drawing.cpp
  void DrawDecorations();
  void DrawContents();
  void DrawCursor();
  void DrawItems(CClipGuard& clip);
  void DrawColumn(int32_t column, CMenu2Item::SDrawParam param);
  void DrawHeaderColumn(CMenu2Item::SDrawParam param);
  void DrawHeaderRow(CMenu2Item::SDrawParam param);

  uint32_t stale_ = stale_all;
  SMenu2Options options_;
  math::Vector2 size_;
  math::Vector2 cell_request_;
  math::Vector2 header_request_ = both_automatic;
  std::vector<Column> columns_;
  std::vector<CMenu2Item> header_column_;
  int32_t edit_column_ = 0;

  SGridSizes sizes_;
  SGridLayout layout_;
  math::Vector2 scroll_target_;
  math::Vector2 scroll_;  ///< The target, snapped.

  GridT cursor_;
  GridT previous_cursor_{0, -1};
  bool cursorVisible_ = false;
  bool focused_ = false;
  std::optional<PressRecord> press_;
  Hit hover_;
  uint32_t hover_balloon_ = 0;
  double wheel_stamp_ = 0;  ///< The time of the last wheel step; negative for one upwards.

  Ref<D3DFont> font_;
  std::shared_ptr<CFrameAppearance> frame_appearance_ = std::make_shared<CStandardFrameAppearance>();
  std::shared_ptr<CCursorAppearance> cursor_appearance_ = std::make_shared<CStandardCursorAppearance>();
  std::array<Decoration<CScrollBarAppearance>, 2> bars_;  ///< By `Orientation`.
  std::array<Decoration<CButtonAppearance>, 4> arrows_;   ///< By `Arrow`.
  DrawParams frameTransform_;
  DrawParams cursorTransform_;
  float decorationScale_ = 1;
};

}  // namespace menu2
