/*
 * Turns pointer movement into focus and cursor changes. The message hook weeds out moves made by
 * the glide; MenuWindowHover then finds the window under the pointer, tells its owner and, if the
 * window may follow the pointer, moves its cursor to the row pointed at.
 */
#include <algorithm>

#include "device/cursor/cursor.h"
#include "device/cursor/cursor_glide.h"
#include "menu/window/controls.h"
#include "menu/window/cursor_timers.h"
#include "menu/window/window_input.h"
#include "menu/window/window_list.h"

namespace {

bool Covers(const CMenuWindow& window, math::Point point) {
  return window.OuterRect().contains(point) || window.scroll_parts.Contain(point);
}

/// The active window comes first, and then the oldest.
CMenuWindow* WindowAt(math::Point point) {
  if (ActiveMenuWindow && Covers(*ActiveMenuWindow, point)) return ActiveMenuWindow;
  const int32_t level = ActiveMenuWindow ? ActiveMenuWindow->level : 0;
  const auto found = std::ranges::find_if(MenuWindowList, [&](const Ref<CMenuWindow>& window) {
    return window->level >= level && !(window->flags & menu_flag::no_cursor) && Covers(*window, point);
  });
  return found != MenuWindowList.end() ? found->get() : nullptr;
}

bool FollowsPointer(const CMenuWindow& target) {
  // This is asked after the PointerOver callback: a window that was closed there has no rows left
  // and is turned away.
  if (!ActiveMenuWindow || (target.flags & menu_flag::no_cursor) || target.ItemCount() == 0) return false;
  return &target == ActiveMenuWindow || !(ActiveMenuWindow->flags & menu_flag::modal);
}

void MoveCursorToPointer(CMenuWindow& target, math::Point point) {
  if (!target.ListRect().contains(point)) return;
  // With rows of 24 and a scroll of 48, a point 30 below the list's top lies in row 3.
  const int32_t row = target.RowsIn(target.scroll + point.y - target.ListRect().top);
  if (target.IsRowDisabled(row)) return;

  const int32_t old_row = target.current;
  // Where no row lies under the point, the cursor keeps its place.
  if (target.FindItem(row)) target.current = row;
  if (&target != ActiveMenuWindow) {
    ActiveMenuWindow->CallCallback(MenuCode::CursorMoved, -1);
    target.Activate();
  } else if (target.current == old_row) {
    return;
  }
  target.CallCallback(MenuCode::CursorMoved, target.current);
  ResetMenuCursorTimers();
}

}  // namespace

bool MenuWindowHover() {
  const math::Point point = menu_controls::Pointer();
  // The Ref keeps the object usable after a callback has closed the window.
  const Ref<CMenuWindow> target(WindowAt(point));
  if (!target) return false;

  const MenuCode code = target->OuterRect().contains(point) ? MenuCode::PointerOver : MenuCode::PointerOverScrollPart;
  target->CallCallback({.code = code, .pointer = point});
  if (FollowsPointer(*target)) MoveCursorToPointer(*target, point);
  return true;
}

bool MenuWindowMessageHook(const platform::Message& message) {
  if (message.id == message_id::destroy) MenuWindowDefaultFrames = {};
  if (message.id != message_id::mouse_move || MenuWindowList.empty()) return false;
  CursorState = cursor_state::normal;
  // The glide leads the pointer to the window that has the focus; the windows on its way must not take it.
  if (IsGlidePosition(menu_controls::Pointer())) return false;
  return MenuWindowHover();
}
