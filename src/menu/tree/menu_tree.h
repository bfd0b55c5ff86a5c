#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "base/object/ref.h"
#include "menu/balloon/balloon.h"
#include "menu/tree/game_menu.h"

/// The live menus, oldest first.
inline std::vector<Ref<CGameMenu>> GameMenuList;

/// An information box that belongs to no single screen.
inline std::unique_ptr<CBalloon> SharedInfoBox;

/// Accepts any pointer.
bool IsGameMenuLive(const CGameMenu* menu);

/// The oldest with exactly this name, or null.
CGameMenu* FindGameMenu(std::string_view name);

/// Adds `menu` at the end of the ring that starts at `ring`, and answers it; null when that ring is broken. The player
/// steps sideways through a ring, and its members are destroyed together.
CGameMenu* LinkGameMenu(CGameMenu& ring, CGameMenu& menu);

/// The menu, and then the others of its ring in order.
std::vector<Ref<CGameMenu>> GameMenuRing(CGameMenu& menu);

/// Destroys a menu, its ring, and all that they have opened. A pointer to anything but a live menu is only logged.
void DestroyGameMenu(CGameMenu* menu);

void CloseAllGameMenus();
/// Also takes the focus from whichever window has it, and removes `SharedInfoBox`.
void CloseAllGameMenusAndInfo();

/// Freezes the menus, hides their information boxes and raises the script process, so that a script can speak in the
/// middle of a menu.
void SuspendGameMenusForScript();
/// Thaws and shows what that has frozen and hidden, and gives the focus back.
void ResumeGameMenus();
/// Whether the window waits for `ResumeGameMenus`, which alone gives it the focus again.
bool IsSuspendedForScript(const CMenuWindow* window);
