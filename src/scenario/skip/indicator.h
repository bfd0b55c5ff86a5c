#pragma once

// The mark at the end of a page, which also shows whether auto mode or skipping runs. It is the sprite "dibo", or a
// bobbing glyph where that is missing.

struct EnterCursorSettings {
  bool shown = true;
  bool follows_text = false;  ///< It stands after the last character, and not in the window's corner.
  bool glyph = false;         ///< The sprite is not used.
};

/// What scripts have asked for.
inline EnterCursorSettings EnterCursor;

/// There is no sprite, and none has been tried since the last `DestroyIndicator`.
bool NeedsIndicator();
void CreateIndicator();
void DestroyIndicator();

/// Puts the sprite in its place, for the frame step to draw, or draws the glyph.
void DrawIndicator();

bool IsIndicatorVisible();
void SetIndicatorVisible(bool visible);

// These start the sprite's way into the loop of the running mode, and out of it. They may be called every frame.
void BeginAutoSkipIndicator();
void EndAutoSkipIndicator();

/// Brings the window buttons and the indicator in line with the modes.
void ShowReadingMode();

/// Ends the timed waits, and lets the page wait for the reader.
void StartPageWait();
