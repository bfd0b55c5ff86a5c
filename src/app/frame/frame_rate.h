#pragma once

/// Counts a drawn frame towards the rate, which is measured over about a second at a time.
void CountFrame(double now);

/// Writes the rate and the display mode into the top left corner of the virtual screen.
void DrawFrameRate();

void ReleaseFrameRateFont();
