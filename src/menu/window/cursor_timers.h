#pragma once

class CMenuWindow;

// What depends on how long the cursor of the active window has rested: the pulse of its highlight, and the help
// balloon.

/// The cursor has moved, or the focus has changed. Removes the balloon.
void ResetMenuCursorTimers();

void AdvanceMenuCursorTimers(double step);

/// Seconds since the last reset.
double MenuHighlightPhase();

/// Without a window that has the focus there is no help to show.
void HideMenuHelpBalloon();

/// Shows the help text of the current row once the delay has passed, for as long as the window and the settings allow.
void UpdateMenuHelpBalloon(const CMenuWindow& window);
