#pragma once

#include <cstdint>

class CGameMenu;

// The status view: "Status", a unit's level, marks, vitals, moves and ability in two columns, beside "Read", a page of
// its skills (101) or of the items that it carries (102). Stand-alone, the player steps through the units of the camp
// unit list with Home and End, mouse buttons 3 and 4, pad buttons 4 and 5 or the two arrows; embedded, it follows the
// cursor of the unit selection. A unit that the data does not know, and unit 0, show question marks.

namespace status_page {
constexpr int32_t skills = 101;
constexpr int32_t items = 102;
}  // namespace status_page

/// The script's view of a unit: "Result" 0 and "Code" the unit, then -100 once it closes. The stepping goes through
/// the player's units of a running battle, and is off without one.
bool CampMenu_OpenStatus(int32_t unit_id);

/// Builds "Status" and "Read" for the unit, in the ring of `parent` when there is one.
void CampMenu_OpenStatusView(CGameMenu* parent, bool stand_alone, int32_t unit_id);

// These two keep the shown unit, or page, for 0.
void CampMenu_FillStatus(int32_t unit_id);
void CampMenu_FillPage(int32_t page, int32_t unit_id);

/// Shows the unit in both screens; stand-alone, the battle selects it too and "Code" names it, and embedded, the unit
/// selection's cursor moves onto it. False for unit 0.
bool CampMenu_ShowUnit(int32_t unit_id, bool stand_alone);
