#pragma once

#include <cstdint>

class CGameMenu;

// "FixLevel": the level at which a unit is summoned, below its own, or none so that it comes at its highest. For one
// unit each level shows its summon cost and upkeep; for all units (unit 0) one choice sets every unit of the camp unit
// list, each as near to it as its own level allows. `mode` is the unit.

/// Below `parent`, near the selected row, which is `position` rows below the top of the visible ones.
CGameMenu* CampMenu_OpenFixLevel(CGameMenu* parent, int32_t unit_id, int32_t position);
void CampMenu_FillFixLevel();
