#pragma once

// What the reader does to a story scene in one frame: advancing, cancelling, hiding the window, the two modes, the
// backlog and the window buttons.

/// Counts the input locks down and gathers the wheel. Answers whether this frame ignores the reader.
[[nodiscard]] bool StepInputLocks(double step);

/// Also reveals the glyphs that are due, between an advance that hurries them and the wish to hide them.
void HandleReaderInput(double step, bool locked);

/// No input counts until everything has been let go, so that what ends another scene does not advance this one.
void WaitForControlsRelease();

void ResetReaderInput();
