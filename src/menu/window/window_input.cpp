/*
 * Feeds one frame of keys, mouse buttons and wheel to the active window. UpdateMenuWindows reads
 * the input and, unless it is blocked, runs an InputStep, which boils it down to one key and a
 * cursor move, offers them to the owner through callbacks and carries out what the owner does not
 * take. A step lasts one frame; the drag, the key repeat and the block must outlast it, so they
 * are file-level variables shared by all windows.
 */
#include "menu/window/window_input.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "base/settings/options.h"
#include "device/cursor/cursor.h"
#include "device/cursor/cursor_glide.h"
#include "menu/window/controls.h"
#include "menu/window/cursor_timers.h"
#include "menu/window/window_list.h"

namespace {

using menu_controls::Input;
using menu_controls::Key;

enum class ScrollPart { None, UpArrow, DownArrow, Thumb };

struct Drag {
  ScrollPart part = ScrollPart::None;
  int64_t anchor = 0;  ///< How far below the thumb's top it was taken.
};

class KeyRepeat {
 public:
  bool Fires(Key key, double step) {
    const RepeatClock& clock = Input().clock;
    if (std::exchange(last_key_, key) != key) {
      timer_ = clock.delay;
      return true;
    }
    if (key == Key::None || key == Key::Confirm) return false;
    // With a delay of 0.5 and an interval of 0.1, a held key fires at once, again after 0.5 and
    // then every 0.1. If a long frame takes the timer to -0.25, it is raised to 0.05 and the key
    // fires once, not three times. With an interval of 0 it fires in each frame after the delay.
    timer_ -= step;
    if (timer_ > 0) return false;
    while (timer_ <= 0 && clock.interval > 0) timer_ += clock.interval;
    return true;
  }

 private:
  Key last_key_ = Key::None;
  double timer_ = 0;
};

bool input_blocked = true;
Drag drag;
KeyRepeat key_repeat;

bool IsWheelOn() { return WheelEnable && Input().wheel_threshold > 0; }

void CollectWheel() {
  for (const Ref<CMenuWindow>& window : MenuWindowList) {
    const bool ignores = window->flags & menu_flag::no_focus;
    // Every window in the list is served, not just the active one; Activate sets the sum back, so
    // turns gathered earlier do not scroll a window that takes the focus.
    window->wheel = ignores ? menu_controls::WheelRest() : window->wheel + Input().mouse.wheel;
  }
}

/// One frame's input to the active window. Any callback may close the window, which then hears nothing more.
class InputStep {
 public:
  InputStep(CMenuWindow& window, Key key) : window_(window), key_(key) {}

  void Run(double step) {
    // Worked out before the buttons are read, because they may replace the key: the pointer hides
    // for a key that came with the reading, not for one made from a click.
    const int32_t pointer_state = PointerState();
    if (!ReadMouseButtons() || !ReadWheel()) return;
    // ReadWheel may leave the scroll outside its range, and rows may have gone since the last
    // frame.
    ScrollTo(window_.scroll);
    if (drag.part == ScrollPart::Thumb) DragThumb();
    if (!key_repeat.Fires(key_, step)) key_ = Key::None;
    CursorState = pointer_state;
    LeadPointer();
    Dispatch();
    if (!window_.IsOpen()) return;
    if (move_ != 0) MoveCursor();
    UpdateMenuHelpBalloon(window_);
    window_.step = step;
    if (!Send(MenuCode::Frame)) window_.step = 0;
  }

 private:
  bool Has(uint32_t flags) const { return window_.flags & flags; }
  bool Send(MenuCode code) { return window_.CallCallback(code, window_.current); }
  void ScrollTo(int32_t scroll) { window_.scroll = std::clamp(scroll, 0, window_.MaxScroll()); }

  bool CanConfirm() const {
    const CMenuWindowItem* item = window_.FindItem(window_.current);
    return item && item->IsConfirmable();
  }

  ScrollPart PartUnderPointer() const {
    const CMenuWindow::ScrollParts& parts = window_.scroll_parts;
    if (parts.up_arrow.contains(pointer_)) return ScrollPart::UpArrow;
    if (parts.down_arrow.contains(pointer_)) return ScrollPart::DownArrow;
    return parts.thumb.contains(pointer_) ? ScrollPart::Thumb : ScrollPart::None;
  }

  bool PointsAtCursor() const { return window_.GetItemRect().value_or(math::Rect{}).contains(pointer_); }

  int32_t PointerState() const {
    if (PartUnderPointer() != ScrollPart::None || PointsAtCursor()) return cursor_state::over_target;
    return key_ == Key::None ? cursor_state::normal : cursor_state::hidden;
  }

  /// False when the owner has taken a click beside the row.
  bool ReadMouseButtons() {
    const auto& buttons = Input().mouse_buttons;
    ScrollPart part = PartUnderPointer();
    if (buttons.Pressed(mouse_button::left) && window_.ItemCount() > 0) {
      drag = {part, int64_t{pointer_.y} - window_.scroll_parts.thumb.top};
      if (PointsAtCursor() && CanConfirm()) {
        key_ = Key::Confirm;
        part = ScrollPart::None;
      } else if (Has(menu_flag::modal | menu_flag::frozen) && !Has(menu_flag::hidden)) {
        if (window_.CallCallback(MenuCode::Confirm, -1)) return false;
      }
    }
    if (!buttons.Down(mouse_button::left)) drag.part = ScrollPart::None;

    // A held arrow acts only while the pointer is on the arrow where the press began; sliding off
    // pauses it and coming back resumes it.
    from_arrow_ = part == drag.part && (part == ScrollPart::UpArrow || part == ScrollPart::DownArrow);
    if (from_arrow_) key_ = part == ScrollPart::UpArrow ? Key::Up : Key::Down;
    if (buttons.Pressed(mouse_button::right)) key_ = Key::Cancel;
    return true;
  }

  /// False when the window has been closed.
  bool ReadWheel() {
    if (!IsWheelOn()) return true;
    CollectWheel();
    const int32_t turned = std::abs(window_.wheel);
    if (turned <= Input().wheel_threshold) return true;

    const int32_t direction = window_.wheel > 0 ? -1 : 1;
    // With a threshold of 30 and a notch of 120, a turn of 40 gives one step through the minimum,
    // 130 gives one and 220 gives two.
    const int32_t steps = direction * std::max(1, (turned + Input().wheel_threshold) / Input().wheel_notch);
    if (!window_.CallCallback(MenuCode::Wheel, steps)) {
      // List and cursor are moved by the same number of rows, so the cursor tends to keep its
      // place in view. Run limits the scroll afterwards.
      window_.scroll += window_.row_height * steps;
      window_.flags |= menu_flag::moved_by_keys;
      move_ = steps;
    }
    window_.wheel = direction * menu_controls::WheelRest();
    return window_.IsOpen();
  }

  void DragThumb() {
    key_ = Key::None;
    const int32_t travel = window_.OuterRect().height() - window_.scroll_parts.thumb.height();
    if (travel <= 0) return;
    const int64_t offset = std::clamp<int64_t>(pointer_.y - drag.anchor - window_.OuterRect().top, 0, travel);
    const int32_t row_height = window_.row_height;
    // With 200 of travel and a MaxScroll of 480, an offset of 55 gives 132, which snaps to 144 in
    // rows of 24. The product is formed in 64 bits, so that a long list does not overflow it.
    const auto scroll = static_cast<int32_t>(offset * window_.MaxScroll() / travel);
    window_.scroll = Has(menu_flag::free_scrolling) ? scroll : window_.RowsIn(scroll + row_height / 2) * row_height;

    const int32_t first_row = window_.RowsIn(window_.scroll + row_height - 1);
    const int32_t last_row = window_.RowsIn(window_.scroll + window_.ListRect().height()) - 1;
    // With a scroll of 144 and a list 100 high, the whole rows are 6 to 9, so a cursor on row 2
    // moves by 4. A row cut at the top does not count.
    move_ = std::max(first_row, std::min(window_.current, last_row)) - window_.current;
  }

  void LeadPointer() {
    const bool direction = key_ == Key::Up || key_ == Key::Down || key_ == Key::Left || key_ == Key::Right;
    if (direction && Has(menu_flag::pointer_jumps) && !IsMenuDragging()) {
      // This only marks the window: the pointer itself is warped by the next draw, when the row
      // has its new place.
      window_.flags |= menu_flag::anchor_pointer;
    } else if (key_ != Key::None) {
      CursorTarget = no_cursor_target;
    }
  }

  bool OwnerTakes(MenuCode arrow, MenuCode direction) { return (from_arrow_ && Send(arrow)) || Send(direction); }

  /// To the row just above or below the visible ones.
  int32_t MoveAboveView() const { return window_.RowsIn(window_.scroll) - window_.current - 1; }
  // With a scroll of 48, five visible rows of 24 and the cursor on row 4, going up gives -3, to
  // row 1, and going down gives 3, to row 7.
  int32_t MoveBelowView() const { return window_.VisibleRows() + window_.RowsIn(window_.scroll) - window_.current; }

  void Dispatch() {
    switch (key_) {
      case Key::None: break;
      case Key::Cancel:
        if (!Has(menu_flag::hidden)) Send(MenuCode::Cancel);
        break;
      case Key::Confirm:
        if (!Has(menu_flag::hidden) && CanConfirm()) Send(MenuCode::Confirm);
        break;
      case Key::Up:
        if (!OwnerTakes(MenuCode::UpArrow, MenuCode::Up)) move_ = Has(menu_flag::paging_keys) ? MoveAboveView() : -1;
        break;
      case Key::Down:
        if (!OwnerTakes(MenuCode::DownArrow, MenuCode::Down)) move_ = Has(menu_flag::paging_keys) ? MoveBelowView() : 1;
        break;
      case Key::PageUp:
        if (!Send(MenuCode::PageUp)) move_ = -window_.VisibleRows();
        break;
      case Key::PageDown:
        if (!Send(MenuCode::PageDown)) move_ = window_.VisibleRows();
        break;
      case Key::Left: Send(MenuCode::Left); break;
      case Key::Right: Send(MenuCode::Right); break;
    }
  }

  /// A cursor that cannot go on scrolls the list instead, to bring disabled rows at its ends into view.
  void MoveCursor() {
    const int32_t old_row = window_.current;
    window_.MoveCursor(move_);
    if (window_.current == old_row) ScrollTo(window_.scroll + window_.row_height * move_);
  }

  CMenuWindow& window_;
  const math::Point pointer_ = menu_controls::Pointer();
  Key key_;
  bool from_arrow_ = false;
  int32_t move_ = 0;  ///< In rows.
};

}  // namespace

void BlockMenuInput() { input_blocked = true; }

bool IsMenuDragging() { return drag.part != ScrollPart::None; }

void UpdateMenuWindows(double step) {
  // The focus can be taken without a word to any window, as when all menus close at once.
  if (!ActiveMenuWindow) HideMenuHelpBalloon();
  if (MenuWindowList.empty()) return;
  AdvanceMenuCursorTimers(step);
  // Unless this runs between two draws, the second one passes over the inactive windows that are
  // still marked.
  for (const Ref<CMenuWindow>& window : MenuWindowList) window->flags &= ~menu_flag::drawn;

  // InputStep holds a plain reference, so this Ref must keep the object alive when a callback
  // closes the window.
  const Ref<CMenuWindow> window(ActiveMenuWindow);
  if (!window) return;
  const menu_controls::Reading reading = menu_controls::Read();
  if (reading.moves_rows) window->flags |= menu_flag::moved_by_keys;
  // A key held since the window was created does nothing until all are up. The release is noticed
  // only while some window has the focus.
  if (!reading.any_down) input_blocked = false;
  if (!input_blocked) InputStep(*window, reading.key).Run(step);
}
