/*
 * Holds the glyphs of a laid-out page until their time comes. `QueueGlyph` stamps each with
 * `next_time`, `AdvanceRevealClock` moves `elapsed`, and `RevealDueGlyphs` paints and removes
 * those that it has reached. Both clocks start at 0 in `RestartReveal`, which has to come before
 * the glyphs of a new page.
 */
#include "scenario/message/text/reveal.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "base/settings/options.h"
#include "scenario/message/message_window.h"
#include "scenario/message/text/text_planes.h"
#include "scenario/process/scene_waits.h"

namespace {

constexpr std::array delays_by_speed{0.115, 0.095, 0.08, 0.065, 0.05,   0.04, 0.03,
                                     0.02,  0.015, 0.01, 0.005, 0.0025, 0.0};

/// From the end of the text to the middle of the enter cursor, in font heights.
constexpr double enter_cursor_gap = 0.75;

// Owns its text and holds a reference to the font, since the run it was made from only views them.
struct WaitingGlyph {
  double time;
  GlyphPainter painter;
  math::Point position;
  Ref<D3DFont> font;
  uint32_t colour;
  std::string text;
};

/// Times are seconds from the start of the page, and never fall from one glyph to the next.
struct RevealQueue {
  std::vector<WaitingGlyph> glyphs;
  double next_time = 0;
  double elapsed = 0;
};

RevealQueue queue;

}  // namespace

double RevealDelayForSpeed(int32_t text_speed) {
  // The cast turns a negative speed into a huge one, so -1, like any step past the last, gets a
  // delay of 0.
  return delays_by_speed[std::min<size_t>(static_cast<uint32_t>(text_speed), delays_by_speed.size() - 1)];
}

double RevealDelay() {
  return TextSettings.seconds_per_character >= 0 ? TextSettings.seconds_per_character : RevealDelayForSpeed(TextSpeed);
}

void QueueGlyph(GlyphPainter painter, const GlyphRun& glyph, bool advance) {
  queue.glyphs.push_back(
      {queue.next_time, std::move(painter), glyph.position, Ref(&glyph.font), glyph.colour, std::string(glyph.text)});
  // Without `advance` the next glyph gets the same time, as with ruby, whose characters appear
  // together.
  if (advance) queue.next_time += RevealDelay();
}

void TrackEnterCursor(const GlyphRun& run) {
  if (GetMessageWindow().View()) return;
  // At a font height of 24, a full-width character moves the cursor by 1.75 * 24 = 42 pixels. A
  // single byte halves to 0 and leaves the gap alone, 18.
  const double advance = (static_cast<double>(run.text.size() / 2) + enter_cursor_gap) * run.font.GetHeight();
  EnterCursorPosition = run.position + math::Point{math::truncate(advance), run.font.GetLineHeight()};
}

double RevealEnd() { return queue.next_time; }

void AdvanceRevealClock(double step) { queue.elapsed += step; }

void RevealDueGlyphs() {
  const auto is_due = [](const WaitingGlyph& glyph) { return glyph.time <= queue.elapsed; };
  // As times never fall, the due glyphs are all at the front.
  const auto first_waiting = std::ranges::find_if_not(queue.glyphs, is_due);
  if (first_waiting == queue.glyphs.begin()) return;

  if (const auto target = BeginMessageTextDraw()) {
    std::for_each(queue.glyphs.begin(), first_waiting, [](const WaitingGlyph& glyph) {
      glyph.painter({glyph.position, *glyph.font, glyph.colour, glyph.text});
    });
  }
  // Erased even when there was no target to draw into, so that the queue still runs empty.
  queue.glyphs.erase(queue.glyphs.begin(), first_waiting);
}

void CompleteReveal() {
  // Nothing is painted here; the next `RevealDueGlyphs` does that.
  for (WaitingGlyph& glyph : queue.glyphs) glyph.time = 0;
}

bool AllGlyphsRevealed() { return queue.glyphs.empty(); }

void RestartReveal() { queue = {}; }

void ResetTextReveal() {
  RestartReveal();
  TextSettings = {};
  SceneWaits.page_auto_time = 0;
}
