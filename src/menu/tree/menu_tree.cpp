/*
 * Joins, destroys and pauses the open menus. Neighbours form a circle through next and prev, and
 * child leads down to a sub-menu, so destroying one menu takes its circle and, by recursion, what
 * hangs below. Suspending for a script notes in one shared record what it froze and hid; resuming
 * empties that record and undoes what it lists, so the two calls belong in pairs.
 */
#include "menu/tree/menu_tree.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "base/log/log.h"
#include "base/process/process_stack.h"
#include "menu/window/window_list.h"

namespace {

struct HiddenBox {
  Ref<CGameMenu> menu;
  const CBalloon* box;  ///< Compared only: the menu may have made another meanwhile.
};

struct Suspension {
  Ref<CMenuWindow> active;
  std::vector<Ref<CMenuWindow>> frozen;
  std::vector<HiddenBox> hidden_boxes;
} suspension;

/// So that the focus does not wander through a tree that is half destroyed.
void Freeze(const std::vector<Ref<CGameMenu>>& menus) {
  for (const Ref<CGameMenu>& menu : menus) {
    for (CMenuWindow* window : menu->Windows()) window->flags |= menu_flag::frozen;
  }
}

}  // namespace

bool IsGameMenuLive(const CGameMenu* menu) {
  return std::ranges::find(GameMenuList, menu, &Ref<CGameMenu>::get) != GameMenuList.end();
}

CGameMenu* FindGameMenu(std::string_view name) {
  const auto found = std::ranges::find(GameMenuList, name, &CGameMenu::name);
  return found != GameMenuList.end() ? found->get() : nullptr;
}

std::vector<Ref<CGameMenu>> GameMenuRing(CGameMenu& menu) {
  std::vector<Ref<CGameMenu>> ring;
  const auto is_listed = [&](const CGameMenu* m) { return std::ranges::count(ring, m, &Ref<CGameMenu>::get) > 0; };
  // Ends at a null link or at the first repeat, so a damaged chain ends too: A, B, C with C
  // leading back to B gives those three.
  for (CGameMenu* member = &menu; member && !is_listed(member); member = member->next) ring.emplace_back(member);
  return ring;
}

CGameMenu* LinkGameMenu(CGameMenu& ring, CGameMenu& menu) {
  CGameMenu* last = GameMenuRing(ring).back().get();
  // A lone menu with a null next is its own last. Joining B to a lone A makes both links of A lead
  // to B, and both of B to A.
  if (ring.next && last->next != &ring) return nullptr;
  last->next = ring.prev = &menu;
  menu.prev = last;
  menu.next = &ring;
  return &menu;
}

void DestroyGameMenu(CGameMenu* menu) {
  if (!IsGameMenuLive(menu)) return LogPrintf("error menu pointer. %08x", reinterpret_cast<uintptr_t>(menu));

  // These references hold the members until the loop is over, even if closing one drops it from
  // GameMenuList.
  const std::vector<Ref<CGameMenu>> ring = GameMenuRing(*menu);
  Freeze(ring);
  for (const Ref<CGameMenu>& member : ring) {
    // The link is cut first, since the sub-menu's own ring or callbacks may lead back here.
    if (CGameMenu* child = std::exchange(member->child, nullptr)) DestroyGameMenu(child);
    member->Close();
  }
}

void CloseAllGameMenus() {
  // Freezes the whole list before the first menu goes. The loop below relies on DestroyGameMenu
  // shortening GameMenuList.
  Freeze(GameMenuList);
  while (!GameMenuList.empty()) DestroyGameMenu(GameMenuList.back().get());
  suspension = {};
}

void CloseAllGameMenusAndInfo() {
  ActiveMenuWindow = nullptr;
  CloseAllGameMenus();
  SharedInfoBox = nullptr;
}

void SuspendGameMenusForScript() {
  suspension.active = Ref<CMenuWindow>(std::exchange(ActiveMenuWindow, nullptr));
  RaiseProcess("Script");
  for (const Ref<CGameMenu>& menu : GameMenuList) {
    for (CMenuWindow* window : menu->Windows()) {
      // Windows that were frozen before are not noted, so resuming leaves them frozen.
      if (!(window->flags & menu_flag::frozen)) suspension.frozen.emplace_back(window);
      window->flags |= menu_flag::frozen;
    }
    // The boxes lie over the message window, where the script is about to speak.
    if (CBalloon* box = menu->InfoBox(); box && !(box->flags & balloon_flag::owner_draws)) {
      box->flags |= balloon_flag::owner_draws;
      suspension.hidden_boxes.push_back({menu, box});
    }
  }
}

void ResumeGameMenus() {
  // Emptied first, so that IsSuspendedForScript already answers false while ActivateMenuWindow
  // runs.
  const Suspension ended = std::exchange(suspension, {});
  ActivateMenuWindow(ended.active.get());
  for (const Ref<CMenuWindow>& window : ended.frozen) window->flags &= ~menu_flag::frozen;
  for (const HiddenBox& hidden : ended.hidden_boxes) {
    if (CBalloon* box = hidden.menu->InfoBox(); box == hidden.box && IsGameMenuLive(hidden.menu.get())) {
      box->flags &= ~balloon_flag::owner_draws;
    }
  }
}

bool IsSuspendedForScript(const CMenuWindow* window) {
  return window && std::ranges::find(suspension.frozen, window, &Ref<CMenuWindow>::get) != suspension.frozen.end();
}
