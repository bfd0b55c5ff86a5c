#include "frontend/overlay/overlay_stack.h"

#include <algorithm>
#include <ranges>
#include <utility>
#include <vector>

#include "menu/window/window_list.h"

namespace {

std::vector<std::shared_ptr<COverlayMenu>>& Stack() {
  static std::vector<std::shared_ptr<COverlayMenu>> stack;
  return stack;
}

/// The menu windows under the overlays, such as a choice of the story, which must not take the keys meant for them.
struct CoveredWindows {
  Ref<CMenuWindow> active;
  std::vector<Ref<CMenuWindow>> frozen;  ///< By the overlays; others stay as they were.
};

CoveredWindows& Covered() {
  static CoveredWindows covered;
  return covered;
}

void CoverMenuWindows() {
  CoveredWindows& covered = Covered();
  covered.active = Ref<CMenuWindow>(std::exchange(ActiveMenuWindow, nullptr));
  for (const Ref<CMenuWindow>& window : MenuWindowList) {
    if (window->flags & menu_flag::frozen) continue;
    window->flags |= menu_flag::frozen;
    covered.frozen.push_back(window);
  }
}

void UncoverMenuWindows() {
  const CoveredWindows covered = std::exchange(Covered(), {});
  for (const Ref<CMenuWindow>& window : covered.frozen) window->flags &= ~menu_flag::frozen;
  ActivateMenuWindow(covered.active.get());
}

bool CloseNewest(OverlayKind kind) {
  const auto& stack = Stack();
  const auto found = std::ranges::find(stack | std::views::reverse, kind, &COverlayMenu::Kind);
  return found != stack.rend() && CloseOverlayMenu(**found);
}

}  // namespace

void PushOverlayMenu(std::shared_ptr<COverlayMenu> menu) {
  if (Stack().empty()) CoverMenuWindows();
  Stack().push_back(std::move(menu));
}

bool CloseOverlayMenu(const COverlayMenu& menu, int code) {
  auto& stack = Stack();
  const auto found = std::ranges::find(stack, &menu, &std::shared_ptr<COverlayMenu>::get);
  if (found == stack.end()) return false;
  const std::shared_ptr<COverlayMenu> kept = *found;  // It may close others while it closes.
  stack.erase(found);
  kept->OnClose(code);
  if (Stack().empty()) UncoverMenuWindows();
  return true;
}

size_t OverlayMenuCount() { return Stack().size(); }

bool IsOverlayOpen(OverlayKind kind) { return std::ranges::find(Stack(), kind, &COverlayMenu::Kind) != Stack().end(); }

bool IsSaveLoadMenuOpen() { return IsOverlayOpen(OverlayKind::SaveMenu) || IsOverlayOpen(OverlayKind::LoadMenu); }

bool IsMessageBoxOpen() { return IsOverlayOpen(OverlayKind::MessageBox) || IsEndMessageBoxOpen(); }

bool IsEndMessageBoxOpen() { return IsOverlayOpen(OverlayKind::EndMessageBox); }

bool CloseOverlayMenus(int code) {
  bool closed = false;
  while (!Stack().empty()) closed |= CloseOverlayMenu(*Stack().back(), code);
  return closed;
}

void CloseAllOverlayMenus() {
  while (CloseSaveMenu() || CloseLoadMenu()) {
  }
  CloseOverlayMenus(0);
}

bool CloseSaveMenu() { return CloseNewest(OverlayKind::SaveMenu); }
bool CloseLoadMenu() { return CloseNewest(OverlayKind::LoadMenu); }
