/*
 * Adds a text to the current page: `PutPageText` puts in the variables, records the text in the
 * message window and the snapshot, then lays it out line by line until none is left. The line
 * counter, text height and running colour live in the current slot, so that a further text goes on
 * where the last one ended. Along the way the lines add up the time that auto mode waits, in
 * `PageAutoWait`.
 */
#include "scenario/message/text/page_layout.h"

#include <algorithm>
#include <string>
#include <utility>

#include "base/log/log.h"
#include "base/settings/options.h"
#include "device/input/input.h"
#include "platform/host/host.h"
#include "scenario/message/message_window.h"
#include "scenario/message/metrics.h"
#include "scenario/message/name_table.h"
#include "scenario/message/slot.h"
#include "scenario/message/text/line_layout.h"
#include "scenario/message/text/plain_text.h"
#include "scenario/message/text/reveal.h"
#include "scenario/message/text/text_planes.h"
#include "scenario/message/voice_list.h"
#include "scenario/process/scene_waits.h"
#include "scenario/record/read_text.h"
#include "scenario/save/snapshot.h"
#include "script/state/scene_state.h"

namespace {

constexpr uint32_t already_read_colour = 0xFF00C0FF;
constexpr int32_t least_wait_per_text = 200;
constexpr std::string_view name_shown = "*";

/// Room for the outline at a text point that a script has set, on the virtual screen.
constexpr double outline_margin = 1.25;

/// The reader is turning pages with the wheel.
bool IsWheelHurrying() {
  // Without an input device, in an inactive window or under an input lock, the wheel does not
  // count.
  const DIApplication* input = DIApplication::Instance();
  return input && platform::host().window().is_active() && WheelAccumulator < -input->wheel_threshold &&
         SceneWaits.input_lock <= 0;
}

void BeginPage() {
  WindowSlot& slot = CurrentSlot();
  slot.line_counter = 0;
  slot.text_height = 0;
  slot.running_colour = 0;
  ClearTextPlanes();
  // Glyphs of the former page that still wait must go, or they would be painted into the new one.
  RestartReveal();
  PageAutoWait = MsgAutoInterval;
}

void AddReadingTime(const LaidOutLine& line) {
  // Two bytes make one unit: a line of 40 bytes at a unit of 100 adds 2000. With
  // `MsgAutoNoVoiceToSkip` set and no voice started, the wait drops to 1 instead, whatever earlier
  // lines had added.
  const bool is_read = VoiceList.started || !MsgAutoNoVoiceToSkip;
  PageAutoWait = is_read ? PageAutoWait + static_cast<uint32_t>(line.line.size()) * MsgAutoUnit / 2 : 1;
}

/// Where the first line starts in the text planes, after moving those to the text point that a script may have set.
math::Point PlaceText() {
  const WindowSlot& slot = CurrentSlot();
  const int height = MessageLineHeight(), margin = ScaledLength(outline_margin);
  math::Point corner = TextPlanesHome();
  math::Point origin{slot.points.text.x - (slot.HasFaceOnRight() ? 2 * height : 0),
                     height / 2 + slot.points.text.y - corner.y};
  // The planes move so that the indent cell starts at the set x. With a margin of 2, a line height
  // of 24 and a scaled x of 100, the corner lies at 98 and the origin at 26, from which
  // `LayoutTextLine` steps back 24.
  if (TextSettings.x) {
    origin.x = margin + height;
    corner.x = VirtualScreenRect.left + ScaledLength(*TextSettings.x) - margin;
  }
  if (TextSettings.y) {
    origin.y = margin + RubyHeight();
    corner.y = VirtualScreenRect.top + ScaledLength(*TextSettings.y) - origin.y;
  }
  PlaceTextPlanes(corner);
  return origin;
}

bool LayoutName(std::string_view speaker, D3DFont& font) {
  const WindowSlot& slot = CurrentSlot();
  const NameRecord& record = GetNameRecord(speaker);
  const std::string name = record.Format(speaker);
  math::Point origin{slot.points.name.x + record.Offset(), slot.points.name.y - TextPlanesHome().y};
  // Half the width, at half a line height for each byte: 6 bytes at a height of 24 are 72 wide and
  // move 36 left.
  if (slot.name_centred) origin.x -= static_cast<int>(name.size()) * MessageLineHeight() / 4;

  // The style does not reveal, so the name is drawn at once. What exceeds one line is left out.
  const LaidOutLine line = LayoutLine({font, record.colour, DrawMessageGlyphs},
                                      {.text = name, .origin = origin, .heeds_line_breaks = false});
  AddReadingTime(line);
  return line.printable;
}

/// The next line of the page.
LaidOutLine LayoutMessageLine(std::string_view text, const LineStyle& style, bool first_of_text) {
  WindowSlot& slot = CurrentSlot();
  const LineRequest request{.text = text,
                            .origin = PlaceText() + math::Point{0, slot.text_height},
                            .number = ++slot.line_counter,
                            .running_colour = slot.running_colour};
  LaidOutLine line = LayoutTextLine(style, request, first_of_text);
  // Stored as 0, the plain colour lets the next text use its own, which may differ when that was
  // already read.
  slot.running_colour = line.running_colour == style.colour ? 0 : line.running_colour;
  slot.text_height += style.font.GetHeight() + MessageLinePitch() - MessageLineHeight();
  AddReadingTime(line);
  return line;
}

bool LayoutText(std::string_view speaker, std::string_view text, D3DFont& font) {
  const auto target = BeginMessageTextDraw();
  // Without planes nothing was found unprintable, so the answer is true. The target comes before
  // `BeginPage`, which can only clear planes that exist.
  if (!target) return true;
  if (CurrentSlot().line_counter <= 0) BeginPage();

  const uint32_t colour = MsgAlreadyColor && !IsPageUnread() ? already_read_colour : CurrentSlot().text_colour;
  const LineStyle style{font, colour, DrawMessageGlyphs, !SystemFlags.skip_running && !IsWheelHurrying()};
  bool printable = speaker.empty() || LayoutName(speaker, EnsureSlotFont() ? *EnsureSlotFont() : font);
  // An empty text still takes one line. The loop ends because each pass shortens a text that is
  // not empty.
  for (bool first = true; first || !text.empty(); first = false) {
    const LaidOutLine line = LayoutMessageLine(text, style, first);
    text = line.rest;
    printable &= line.printable;
  }
  return printable;
}

/// Empty when the page has its name already, or is to have none.
std::string TakeSpeaker() {
  // The mark left behind keeps later texts of the page from showing the name again.
  std::string speaker = std::exchange(CurrentSlot().pending_name, std::string(name_shown));
  if (speaker == name_shown) return {};
  GetMessageWindow().SetName(speaker);
  return speaker;
}

void LogUnprintable(std::string_view text) {
  LogPrintf("");
  LogPrintf("%s:%s: warning. %s", "script", "_text", text);
  GetMessageWindow().DumpBacklog();
  LogPrintf("");
}

}  // namespace

bool PutPageText(std::string_view marked_up) {
  const std::string text = ExpandGlobalWords(marked_up);
  const std::string speaker = TakeSpeaker();
  D3DFont* font = EnsureTextFont();
  GetMessageWindow().AddText(text);
  GetMessageWindow().SetEntryFont(font ? font->GetDesc() : SlotFontDescription());
  AddSnapshotText(text);

  // Read before the layout, which counts lines. On a new page `PageAutoWait` still holds the
  // former page's time, and `BeginPage` will set it to the interval.
  const uint32_t wait_before = CurrentSlot().line_counter <= 0 ? MsgAutoInterval : PageAutoWait;
  const bool printable = !font || LayoutText(speaker, text, *font);
  // A text adds at least the interval or 200, whichever is more: from 500, with an interval of
  // 100, a wait of 550 is raised to 700. A wait that did not grow, such as the 1 for a page
  // without voice, stays.
  if (PageAutoWait > wait_before) {
    PageAutoWait = std::max(PageAutoWait, wait_before + std::max(MsgAutoInterval, least_wait_per_text));
  }
  if (!printable) LogUnprintable(text);
  return printable;
}

void FlushPageTexts() {
  // The list is emptied before the first text is put, so one that is added meanwhile stays for the
  // next flush.
  for (const std::string& text : std::exchange(CurrentSlot().pending_texts, {})) PutPageText(text);
}
