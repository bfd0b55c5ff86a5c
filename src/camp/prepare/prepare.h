#pragma once

#include <cstdint>

class CGameMenu;

// Preparation: the commands "持っていく" (hand a stored item to the unit) and "しまう" (put a carried one back in the
// bag), and "EquipCarry", the item list of either. Each move is made at once, through the unit's carried items.

namespace equip_list {
constexpr int32_t carry = 2;
constexpr int32_t put_away = 3;
}  // namespace equip_list

/// The commands below the unit selection, beside the unit's row, which is `position` rows below the top.
CGameMenu* CampMenu_OpenPrepare(CGameMenu* parent, int32_t mode, int32_t unit_id, int32_t position);
CGameMenu* CampMenu_OpenEquipCarry(CGameMenu* parent, int32_t type, int32_t unit_id);
/// Rewrites the open item list's title and rows.
void CampMenu_FillEquipCarry();
