/*
 * Shows a short text as a menu with a row for each piece, and runs a completion once the player
 * dismisses it. Opening stores the completion in a single slot shared by all text menus, so a
 * newer notice replaces one that is still waiting. The window's callback decides when to close and
 * leaves the order of teardown to Dismiss.
 */
#include "menu/tree/text_menu.h"

#include <utility>

#include "device/cursor/cursor_glide.h"
#include "device/sound/effects.h"
#include "menu/tree/menu_tree.h"
#include "menu/window/controls.h"
#include "platform/text/split.h"

namespace {

std::function<void(int32_t)> pending_completion;

void Dismiss(CGameMenu& menu) {
  PlayEffect("se001");
  const Ref<CGameMenu> parent(menu.parent);
  const bool close_parent = menu.owner_data[text_menu::close_parent];
  if (parent && !close_parent) parent->Focus();
  // Focusing the parent may already have closed this menu, hence the fresh look.
  if (IsGameMenuLive(&menu)) DestroyGameMenu(&menu);
  if (close_parent && IsGameMenuLive(parent.get())) DestroyGameMenu(parent.get());

  // The slot is emptied before the call, so the completion can open another text menu without its
  // new entry being wiped.
  if (const auto completion = std::exchange(pending_completion, {})) completion(0);
  if (menu.owner_data[text_menu::suspend_afterwards]) SuspendGameMenusForScript();
}

bool TextMenuCallback(CMenuWindow& window, const MenuEvent& event, CGameMenu& menu) {
  const bool confirmed =
      event.code == MenuCode::Confirm || (event.code == MenuCode::Frame && menu_controls::ConfirmPressed());
  const bool closes = event.code == MenuCode::Cancel || (confirmed && !(window.flags & text_menu::ignores_confirm));
  if (closes) Dismiss(menu);
  return closes;
}

}  // namespace

CGameMenu* OpenTextMenu(CGameMenu* parent, int32_t x, int32_t y, std::string_view text,
                        std::function<void(int32_t)> completion, bool close_parent) {
  const auto lines = sjis::split(text, "\r\n/", sjis::EmptyPieces::Drop);
  if (lines.empty()) return nullptr;

  CGameMenu* menu = CGameMenu::Create(parent);
  menu->owner_data[text_menu::close_parent] = close_parent;
  const auto rows = static_cast<int32_t>(lines.size());
  CMenuWindow* window = menu->Build({.x = x, .y = y, .rows = rows, .flags = menu_flag::frozen}, TextMenuCallback);
  if (!window) {
    DestroyGameMenu(menu);
    return nullptr;
  }
  // Stored only now, so a failed opening neither calls completion nor disturbs one that is
  // waiting.
  pending_completion = std::move(completion);
  for (const std::string_view line : lines) window->AddItem({.text = std::string(line)});

  const math::Rect& list = window->ListRect();
  CursorTarget = {(list.left + list.right) / 2, list.bottom};
  window->Activate();
  return menu;
}
