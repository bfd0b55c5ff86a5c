#pragma once

#include <cstdint>

class CGameMenu;

// Fusion: the unit selection picks a main unit and then a sub unit, "SkillSelect" one of the sub's skills for the main
// to inherit, and a confirmation sums up the pair and the level after fusion. "ResultMix" shows the pair meanwhile.
// Confirming announces that the main has become a cocoon; these screens change no unit, as the game has it.

/// Opens "ResultMix" with nobody in it.
void CampMenu_OpenResultMix();
/// Shows the pair; 0 is nobody.
void CampMenu_ShowResultMix(int32_t main_id, int32_t sub_id);

/// What the sub can pass on, at `row` of the screen or below.
CGameMenu* CampMenu_OpenSkillSelect(CGameMenu* parent, int32_t row, int32_t main_id, int32_t sub_id);
/// The last question, for the skill or 0 for none.
CGameMenu* CampMenu_OpenFusionConfirm(CGameMenu* parent, int32_t main_id, int32_t sub_id, int32_t skill_id);

/// Refills the camp unit list with the player's units and answers false: no cocoon ever opens.
bool CampMenu_CocoonFinal();

/// (main base level + sub base level) / 2.
int32_t CampMenu_FusedLevel(int32_t main_level, int32_t sub_level);
