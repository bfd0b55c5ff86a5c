#include "frontend/overlay/overlay_stack.h"

#include <algorithm>
#include <ranges>
#include <utility>
#include <vector>

#include "device/input/input.h"
#include "menu/menu2/widget/widget.h"
#include "menu/menu2/widget/widgets.h"
#include "menu/window/window_list.h"

namespace {

/// An open overlay, with the marker of the widget group that it and all made after it join. Widgets of lower groups
/// are neither drawn nor given input until it closes.
struct OpenOverlay {
  std::shared_ptr<COverlayMenu> menu;
  std::shared_ptr<menu2::CWidget> marker;
};

std::vector<OpenOverlay>& Stack() {
  static std::vector<OpenOverlay> stack;
  return stack;
}

/// The floor from before the first overlay, to go back to when the last one closes.
uint32_t BaseFloor = 0;

void LowerFloor() { menu2::GetWidgets().floorGroup = Stack().empty() ? BaseFloor : Stack().back().marker->Group(); }

std::shared_ptr<menu2::CWidget> RaiseFloor() {
  auto marker = std::make_shared<menu2::CWidget>();
  marker->drawn = marker->visible = false;
  menu2::GetWidgets().Raise(*marker);
  menu2::GetWidgets().floorGroup = marker->Group();
  return marker;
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
  const auto found =
      std::ranges::find(stack | std::views::reverse, kind, [](const OpenOverlay& open) { return open.menu->Kind(); });
  return found != stack.rend() && CloseOverlayMenu(*found->menu);
}

}  // namespace

void PushOverlayMenu(std::shared_ptr<COverlayMenu> menu) {
  if (Stack().empty()) {
    CoverMenuWindows();
    BaseFloor = menu2::GetWidgets().floorGroup;
  }
  Stack().push_back({std::move(menu), RaiseFloor()});
}

bool CloseOverlayMenu(const COverlayMenu& menu, int code) {
  auto& stack = Stack();
  const auto found = std::ranges::find(stack, &menu, [](const OpenOverlay& open) { return open.menu.get(); });
  if (found == stack.end()) return false;
  const OpenOverlay kept = *found;  // It may close others while it closes.
  stack.erase(found);
  kept.menu->OnClose(code);
  LowerFloor();
  if (Stack().empty()) {
    UncoverMenuWindows();
    // The story, the title and the battle read their keys later in this frame: the press that closed the last
    // overlay must not act on them as well.
    PollInputAsync();
  }
  return true;
}

size_t OverlayMenuCount() { return Stack().size(); }

bool IsOverlayOpen(OverlayKind kind) {
  return std::ranges::any_of(Stack(), [kind](const OpenOverlay& open) { return open.menu->Kind() == kind; });
}

bool IsSaveLoadMenuOpen() { return IsOverlayOpen(OverlayKind::SaveMenu) || IsOverlayOpen(OverlayKind::LoadMenu); }

bool IsMessageBoxOpen() { return IsOverlayOpen(OverlayKind::MessageBox) || IsEndMessageBoxOpen(); }

bool IsEndMessageBoxOpen() { return IsOverlayOpen(OverlayKind::EndMessageBox); }

bool CloseOverlayMenus(int code) {
  bool closed = false;
  while (!Stack().empty()) closed |= CloseOverlayMenu(*Stack().back().menu, code);
  return closed;
}

void CloseAllOverlayMenus() {
  while (CloseSaveMenu() || CloseLoadMenu()) {
  }
  CloseOverlayMenus(0);
}

bool CloseSaveMenu() { return CloseNewest(OverlayKind::SaveMenu); }
bool CloseLoadMenu() { return CloseNewest(OverlayKind::LoadMenu); }
