#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>

#include "menu/tree/game_menu.h"

namespace text_menu {

// Indices into the menu's `owner_data`.
constexpr size_t close_parent = 0;
constexpr size_t suspend_afterwards = 1;  ///< Set it to have `SuspendGameMenusForScript` follow the completion.

/// A flag of the menu's window: only a cancel closes it.
constexpr uint32_t ignores_confirm = 0x10000000;

}  // namespace text_menu

/// A notice with a row for each piece of the text between line breaks and slashes; null when there is none. Any confirm
/// or cancel closes it, and then calls `completion` with 0. The position is as in `GameMenuLayout`.
CGameMenu* OpenTextMenu(CGameMenu* parent, int32_t x, int32_t y, std::string_view text,
                        std::function<void(int32_t)> completion = {}, bool close_parent = false);
