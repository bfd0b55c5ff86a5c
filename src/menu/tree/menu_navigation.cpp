// How the player moves through a menu's rows, columns and pages, and around its ring.

#include <algorithm>

#include "base/process/process_stack.h"
#include "device/cursor/cursor.h"
#include "menu/tree/game_menu.h"
#include "menu/tree/menu_tree.h"
#include "menu/window/controls.h"
#include "menu/window/window_list.h"

namespace {

using menu_controls::Input;
using menu_controls::Key;
using menu_controls::PadPressed;

/// `Left` or `Right` with this value, less the number of a page, goes straight to that page.
constexpr int32_t direct_page = -10000;

constexpr int left_shoulder_button = 5;
constexpr int right_shoulder_button = 6;
constexpr int next_menu_button = 7;
constexpr int previous_menu_button = 8;

bool FocusOn(const CGameMenu* menu) { return menu && ActivateMenuWindow(menu->ColumnWindow()); }

/// Moves to the next enabled row, around the ends. A held key stops at the end of a list that scrolls.
bool StepAround(CMenuWindow& window, Key key) {
  const int32_t count = window.ItemCount();
  const int32_t direction = key == Key::Up ? -1 : 1;
  for (int32_t distance = 1; distance <= count; ++distance) {
    const int32_t unwrapped = window.current + direction * distance;
    // In C++ `%` keeps the sign, so the count is added before the second one: with 5 rows, going
    // up from row 0 gives -1 and then row 4.
    const int32_t row = (unwrapped % count + count) % count;
    // Being back at the start means that no other row is enabled.
    if (row == window.current) return false;
    if (window.IsRowDisabled(row)) continue;
    // The two differ only when the step has gone past an end. With 8 rows, 5 of them visible, a
    // held key stops there and a new push goes round.
    if (row != unwrapped && count > window.VisibleRows() && !menu_controls::JustPushed(key)) return false;
    window.MoveCursorTo(row);
    window.flags |= menu_flag::moved_by_keys;
    return true;
  }
  return false;
}

/// The nearest column in a direction whose item in that row is not disabled.
std::optional<int32_t> NeighbourColumn(const CGameMenu& menu, int32_t direction, int32_t row) {
  for (int32_t i = menu.CurrentColumn() + direction; i >= 0 && i < menu.ColumnCount(); i += direction) {
    const CMenuWindow* window = menu.ColumnWindow(i);
    if (window && !window->IsRowDisabled(row)) return i;
  }
  return std::nullopt;
}

/// What a click at this point would mean.
std::optional<MenuEvent> TabEventAt(const CGameMenu& menu, math::Point point) {
  if (menu.tabs.left_arrow.contains(point)) return MenuEvent{.code = MenuCode::Left};
  if (menu.tabs.right_arrow.contains(point)) return MenuEvent{.code = MenuCode::Right};
  const auto page = menu.tabs.PageAt(point);
  if (!page || page == menu.CurrentColumn()) return std::nullopt;
  // Page 2 is sent as -10002, and `OnSideways` gets it back as -10000 + 10002. Page 0 is -10000
  // itself, which is why the test there includes equality.
  return MenuEvent{.code = MenuCode::Right, .value = direct_page - *page};
}

void PointAtTabs(const CGameMenu& menu, CMenuWindow& window) {
  const auto event = TabEventAt(menu, menu_controls::Pointer());
  if (!event) return;
  CursorState = cursor_state::over_target;
  // Sent through the window, so that a click takes the same way as a key and the menu's callback
  // can forbid it.
  if (Input().mouse_buttons.Pressed(mouse_button::left)) window.CallCallback(*event);
}

}  // namespace

bool GameMenuWindowCallback(CMenuWindow& window, const MenuEvent& event, CGameMenu* menu) {
  if (IsTopProcess("SystemMenu")) return true;
  // The temporary `Ref` lives until the whole expression is done, so the menu outlasts `OnEvent`
  // even if a callback destroys it.
  return menu && Ref<CGameMenu>(menu)->OnEvent(window, event);
}

// A case that breaks passes the event on to the menu's callback; one that returns has settled it,
// and true tells the window so.
bool CGameMenu::OnEvent(CMenuWindow& window, const MenuEvent& event) {
  switch (event.code) {
    case MenuCode::Confirm:
      if (hold_to_repeat) held_confirm_.OnConfirm();
      RememberPosition();
      break;
    case MenuCode::Cancel:
    case MenuCode::LoseFocus: held_confirm_.Stop(); break;
    case MenuCode::PointerOver:
    case MenuCode::PointerOverScrollPart:
      if (FollowPointer(window, event.pointer)) return true;
      break;
    case MenuCode::PageUp:
    case MenuCode::PageDown:
      if (OnPageKey()) return true;
      break;
    case MenuCode::Left:
    // `OnSideways` asks the callback itself, so its answer is returned directly; breaking here
    // would tell the callback twice.
    case MenuCode::Right: return OnSideways(window, event);
    case MenuCode::Up:
    case MenuCode::Down:
      if (!paged_ && StepAround(window, event.code == MenuCode::Up ? Key::Up : Key::Down)) return true;
      break;
    case MenuCode::Frame:
      OnFrame(window);
      // The work of the frame can run callbacks that close this window, and the menu's callback
      // must not hear of a frame after that.
      if (!window.IsOpen()) return false;
      break;
    case MenuCode::AfterDraw:
      if (tabs.IsShown()) tabs.DrawTabs(current_column_, time);
      break;
    case MenuCode::Destroy:
      // Each column's list reports its own end, and letting through just the current column's is
      // what makes the callback hear it once. The stored pointer is compared because
      // `ColumnWindow` answers null for a window that is no longer open.
      if (!FindColumn(-1) || FindColumn(-1)->list.get() != &window) return false;
      break;
    default: break;
  }
  return CallCallback(window, event);
}

void CGameMenu::RememberPosition() {
  const CMenuWindow* window = ColumnWindow();
  if (!window) return;
  columns_[current_column_].remembered_scroll = window->scroll;
  columns_[current_column_].remembered_row = window->current;
}

// The frames of neighbouring columns overlap, so the window that reports the pointer need not be the one under it.
bool CGameMenu::FollowPointer(const CMenuWindow& sender, math::Point pointer) {
  const auto has_focus = [](const Ref<CGameMenu>& member) { return member->HasColumn(ActiveMenuWindow); };
  // The pointer may move the focus within the ring, but does not take it from a menu outside.
  if (!std::ranges::any_of(GameMenuRing(*this), has_focus)) return false;

  for (int32_t column = 0; column < ColumnCount(); ++column) {
    const Ref<CMenuWindow> window(ColumnWindow(column));
    // Pages share one place on the screen, so without this test a hidden page could be taken for
    // the one under the pointer.
    if (!window || (window->flags & menu_flag::suspended)) continue;
    if (!window->ListRect().contains(pointer) && !window->scroll_parts.Contain(pointer)) continue;
    // The pointer takes the focus from any member of the ring, even from a modal one.
    if (window.get() == ActiveMenuWindow) return false;

    SetCurrentColumn(column);
    // Narrow columns overlap their neighbours' frames, so the sender's row need not be the one under the pointer.
    const int32_t pointed = window->RowsIn(window->scroll + pointer.y - window->ListRect().top);
    const bool on_row =
        window->ListRect().contains(pointer) && window->FindItem(pointed) && !window->IsRowDisabled(pointed);
    // Away from an enabled row, such as on a scroll part or below the last item, the sender's row
    // is carried over instead.
    window->MoveCursorTo(on_row ? pointed : sender.current);
    window->flags &= ~(menu_flag::moved_by_keys | menu_flag::anchor_pointer);
    return true;
  }
  return false;
}

// If there is no neighbour to focus, the event goes on to the callback. The shoulder buttons are
// answered with true, which keeps their page keys from it.
bool CGameMenu::OnPageKey() {
  if (PadPressed({previous_menu_button}) && FocusOn(prev)) return true;
  if (PadPressed({next_menu_button}) && FocusOn(next)) return true;
  return PadPressed({left_shoulder_button, right_shoulder_button});
}

bool CGameMenu::OnSideways(CMenuWindow& window, const MenuEvent& event) {
  // Without both links the menu is in no ring, and the callback hears nothing of the key.
  if (&window != ColumnWindow() || !prev || !next) return false;
  const int32_t direction = event.code == MenuCode::Left ? -1 : 1;
  const int32_t count = ColumnCount();
  const int32_t beside = current_column_ + direction;
  const auto forbidden = [&](bool leaving) { return CallCallback(window, {.code = event.code, .value = leaving}); };

  // A single column or page has nowhere to go inside the menu, so the move leaves it, as does a
  // step past the first or last column. Several pages go round instead and do not leave.
  if (count == 1 || (!paged_ && (beside < 0 || beside >= count))) {
    if (forbidden(true)) return true;
    // The link is read after the callback, which may have changed or cleared it, and the reference
    // holds the neighbour while the focus moves.
    const Ref<CGameMenu> neighbour(direction < 0 ? prev : next);
    // Going left enters the neighbour at its last column and going right at its first, in the row
    // with the same number.
    if (neighbour) neighbour->EnterFromSide(direction < 0 ? neighbour->ColumnCount() - 1 : 0, window.current);
  } else if (paged_) {
    if (forbidden(false)) return true;
    // From page 0 of 3, `Left` gives (-1 + 3) % 3 = 2. A value of -10001 goes to page 1 from
    // anywhere.
    TurnToPage(event.value <= direct_page ? direct_page - event.value : (beside + count) % count);
  } else if (const auto column = NeighbourColumn(*this, direction, window.current)) {
    if (forbidden(false)) return true;
    EnterFromSide(*column, window.current);
  }
  return false;
}

void CGameMenu::EnterFromSide(int32_t column, int32_t row) {
  const Ref<CMenuWindow> window(ColumnWindow(column));
  if (!window) return;
  SetCurrentColumn(column);
  window->MoveCursorTo(row);
  window->flags |= menu_flag::moved_by_keys;
}

void CGameMenu::TurnToPage(int32_t page) {
  const Ref<CMenuWindow> window(ColumnWindow(page));
  if (!window) return;
  // This stores the place in the page being left, so it must come before `SetCurrentColumn`
  // changes the current one.
  RememberPosition();
  // The row may be gone since, or never have been stored; the page then stays where its window has
  // it.
  if (const Column& memory = columns_[page]; window->FindItem(memory.remembered_row)) {
    window->scroll = memory.remembered_scroll;
    window->current = memory.remembered_row;
  }
  SetCurrentColumn(page);
  // The pointer stays on the tab that was clicked.
  if (Input().mouse_buttons.Down(mouse_button::left)) window->flags &= ~menu_flag::anchor_pointer;
}

void CGameMenu::OnFrame(CMenuWindow& window) {
  time += window.step;
  if (hold_to_repeat && window.current >= 0 && held_confirm_.Advance(window.step)) {
    // The repeat is sent as an ordinary confirm, so it reaches `OnConfirm`, which adds the next
    // interval. Without that the timer would stay due on each frame.
    window.CallCallback(MenuCode::Confirm, window.current);
  }
  if (tabs.IsShown()) PointAtTabs(*this, window);

  const auto& keys = Input().keys;
  if (keys.Pressed(scan_code::tab)) {
    // Outside a ring the link is null, and `FocusOn` then does nothing.
    FocusOn(keys.Down(scan_code::left_shift) || keys.Down(scan_code::right_shift) ? prev : next);
  }
}
