#pragma once

#include <cstdint>

class CGameMenu;

// The unit selection "UnitSelect": the player's units for one command, beside the embedded status view, the money and
// an animated figure of the unit under the cursor. `mode` is the command, `first` and `second` the main and the sub
// unit of a fusion. Party formation, renaming, farewell and fusion change no unit here, as the game has it.

namespace unit_mode {
constexpr int32_t fusion_main = 1;
constexpr int32_t fusion_sub = 2;
constexpr int32_t party = 3;
constexpr int32_t renaming = 4;
constexpr int32_t farewell = 5;
constexpr int32_t summon_level = 6;
constexpr int32_t prepare = 7;
/// The script's: a farewell, whose confirmation sets "Code", and preparation. Both end with "Result" -100.
constexpr int32_t script_farewell = 100;
constexpr int32_t script_prepare = 101;
}  // namespace unit_mode

/// The id of "　全員まとめて", which the summon levels offer first.
constexpr intptr_t all_units_id = -2;

/// Opens the unit selection below `parent`, or without one, and answers it.
CGameMenu* CampMenu_SetUnit(CGameMenu* parent, int32_t mode);

/// Refills the camp unit list and the rows for the mode; the first time also opens the status view.
void CampMenu_FillUnitList(bool first_time);

/// "Really say goodbye?" for a unit, or, for unit 0, "give up the captured one?".
void CampMenu_OpenFarewell(CGameMenu* parent, int32_t mode, int32_t unit_id);
