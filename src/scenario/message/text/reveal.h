#pragma once

#include <cstdint>
#include <optional>

#include "platform/math/rect.h"
#include "scenario/message/metrics.h"
#include "scenario/message/text/glyph_run.h"

// A page is laid out at once, and its glyphs wait in a queue for their time.

/// What scripts have set for the pages to come.
struct TextSettingSet {
  double seconds_per_character = -1;  ///< When negative, the player's text speed holds.
  std::optional<int32_t> x, y;        ///< On the virtual screen, in place of the window's own text point.
  int columns = default_text_columns;
};
inline TextSettingSet TextSettings;

/// The place after the last glyph that was laid out, in the word plane.
inline math::Point EnterCursorPosition;

/// Seconds from one character to the next; 0 shows a page at once.
double RevealDelay();

/// The same for a step of the setting "TextSpeed".
double RevealDelayForSpeed(int32_t text_speed);

/// With `advance`, what is queued next comes one delay later.
void QueueGlyph(GlyphPainter painter, const GlyphRun& glyph, bool advance);
void TrackEnterCursor(const GlyphRun& run);

/// Seconds from the start of the page to one delay after its last glyph.
double RevealEnd();

void AdvanceRevealClock(double step);

/// Draws the glyphs whose time has come into the current slot.
void RevealDueGlyphs();

/// Makes every waiting glyph due.
void CompleteReveal();

bool AllGlyphsRevealed();

/// Empties the queue and starts both clocks again.
void RestartReveal();

/// Puts `TextSettings` back too.
void ResetTextReveal();
