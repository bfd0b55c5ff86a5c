/*
 * Keeps the list of open windows and finds them by pointer or by serial. A pointer passed in is
 * compared with the list's entries before anything is called through it, so one to a window that
 * has gone does no harm.
 */
#include "menu/window/window_list.h"

#include <algorithm>

#include "menu/window/cursor_timers.h"

bool IsMenuWindowOpen(const CMenuWindow* window) {
  return std::ranges::find(MenuWindowList, window, &Ref<CMenuWindow>::get) != MenuWindowList.end();
}

bool ActivateMenuWindow(CMenuWindow* window) {
  if (!IsMenuWindowOpen(window)) return false;
  window->Activate();
  return true;
}

bool DestroyMenuWindow(CMenuWindow* window) {
  if (!IsMenuWindowOpen(window)) return false;
  window->Destroy();
  return true;
}

void DestroyAllMenuWindows() {
  while (!MenuWindowList.empty()) MenuWindowList.front()->Destroy();
}

bool AllMenuWindowsSuspended() {
  return std::ranges::all_of(MenuWindowList, [](const auto& window) { return window->flags & menu_flag::suspended; });
}

void ClearMenuWindowList() {
  ActiveMenuWindow = nullptr;
  MenuWindowList.clear();
  ResetMenuCursorTimers();
}

// The list must be sorted by rising serial. With 3, 5 and 9 open, 5 gives 3, and so does 4,
// although no window has it.
Ref<CMenuWindow> MenuWindowBefore(uint64_t serial) {
  const auto newer = std::ranges::lower_bound(MenuWindowList, serial, {}, &CMenuWindow::Serial);
  return newer == MenuWindowList.begin() ? nullptr : newer[-1];
}
