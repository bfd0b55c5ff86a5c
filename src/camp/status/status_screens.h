#pragma once

#include <cstdint>

class CGameMenu;

// What "Status" and "Read" share. "Status" keeps in `mode` 1 stand-alone and 0 embedded, and in `first` the shown
// unit; "Read" keeps the page in `mode`, the unit in `first` and in `second` 1 stand-alone.

/// Both screens start at this row; "Read" lies this many columns right of "Status".
constexpr int32_t status_row = 6;
constexpr int32_t page_columns_right = 23;

int32_t StatusColumn(bool stand_alone);
/// In rows.
float StatusOffset(bool stand_alone);

int32_t StatusUnit(const CGameMenu& status);
bool IsStandAlone(const CGameMenu& status);
/// Stand-alone, with at least two units to step through.
bool CanStepUnits(const CGameMenu& status);

/// Plays the cancel and closes the stand-alone view, or sends the unit selection back. Answers true.
bool CancelStatusView(CGameMenu& screen);

/// One frame of the stepping inputs.
void StepStatusUnits(CGameMenu& status);

/// "Read" on the skill page, filled for the unit.
CGameMenu* OpenStatusPage(bool stand_alone, int32_t unit_id);
