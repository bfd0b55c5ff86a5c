/*
 * Builds the window of answers, waits for the player through a callback and hands the result to
 * the script. AddChoiceItem gathers rows in a draft window; ShowChoice adds its own texts,
 * activates the window and lets go of the draft. Confirming or cancelling sets the script
 * variables, records the answer in `SinceSavePoint` and destroys the window, whose destroy event
 * resets the shared state. While a replay runs, the recorded answer is used and no window is made.
 */
#include "scenario/choice/choice_window.h"

#include <fmt/printf.h>

#include <algorithm>
#include <utility>

#include "base/log/log.h"
#include "base/screen/screen.h"
#include "device/input/input.h"
#include "device/sound/system_sounds.h"
#include "menu/window/window_list.h"
#include "platform/math/convert.h"
#include "platform/text/sjis.h"
#include "scenario/choice/replay_state.h"
#include "scenario/message/choice_look.h"
#include "scenario/message/fade.h"
#include "scenario/message/frame.h"
#include "scenario/message/message_window.h"
#include "scenario/message/metrics.h"
#include "scenario/message/slot.h"
#include "scenario/message/text/page_layout.h"
#include "scenario/record/choice_record.h"
#include "scenario/save/snapshot.h"
#include "scenario/skip/indicator.h"
#include "scenario/skip/reading_modes.h"
#include "script/stack/scripts.h"
#include "script/state/scene_state.h"
#include "script/variables/variables.h"

namespace {

constexpr uint32_t unavailable_colour = 0xFF0090FF;
constexpr int32_t rows_kept_free = 4;
// Recorded like any other answer, so a replay repeats a cancel too.
constexpr RecordedChoice cancelled{-1, -1};

/// The window that is being filled.
struct Draft {
  // Not owned, and may have been closed meanwhile, so DraftWindow checks that it is open before
  // using it again.
  CMenuWindow* window = nullptr;
  math::Vector2 position;  ///< In parts of the virtual screen.
} draft;

// Outlives ShowChoice because the callback needs it when the player answers.
struct Question {
  int32_t number = 0;
  bool cancel_allowed = false;
  bool open = false;
} question;

int32_t RowHeight() { return math::truncate(MessageLineHeight() * 1.2); }

void SetAnswer(const RecordedChoice& answer) {
  SetVar("Result", answer.result);
  SetVar("Code", answer.code);
}

// The window is destroyed last, because `text` may point into one of its items.
void Answer(CMenuWindow& window, const RecordedChoice& answer, std::string_view text, SystemSound sound) {
  SetAnswer(answer);
  SinceSavePoint.choices.push_back(answer);
  if (!text.empty()) GetMessageWindow().SetMessage(text, "選択"_sjis);
  PlaySystemSound(sound);
  window.Destroy();
}

// The row becomes "Result" and the item's value "Code". With one item added under code 7 and then
// two texts, the rows 0, 1, 2 carry the codes 7, 0, 1, so the last row answers 2 and 1.
bool Choose(CMenuWindow& window, int32_t row) {
  if (row < 0 || row >= window.ItemCount()) return false;
  const CMenuWindowItem& item = window.GetItem(row);
  const auto code = static_cast<int32_t>(item.value);
  RecordChoiceKey(GetScriptFileFromTop(0).value_or(""), question.number, code);
  Answer(window, {row, code}, item.text, SystemSound::Confirm);
  return true;
}

// When cancelling is not allowed, nothing is recorded and the window stays.
bool Cancel(CMenuWindow& window) {
  if (question.cancel_allowed) Answer(window, cancelled, "キャンセル"_sjis, SystemSound::Cancel);
  return question.cancel_allowed;
}

/// The press that closed the window is not to end the next page too.
void OnClosed(const CMenuWindow& window) {
  // Matches only a draft discarded before it was shown; ShowChoice has already let go of a shown
  // one.
  if (draft.window == &window) draft = {};
  question.open = false;
  CurrentSlot().line_counter = WindowSlot::no_page;
  CurrentSlot().pending_name.clear();
  ResetWheelAccumulator();
  PollInputAsync();
}

bool ChoiceWindowCallback(CMenuWindow& window, const MenuEvent& event) {
  switch (event.code) {
    case MenuCode::Confirm: return Choose(window, event.value);
    case MenuCode::Cancel: return Cancel(window);
    case MenuCode::Destroy: OnClosed(window); return false;
    default: return false;
  }
}

Draft CreateChoiceWindow() {
  CMenuWindow* window = CreateMenuWindow({.row_height = RowHeight(), .callback = ChoiceWindowCallback});
  if (!window) {
    // The look was meant for this window, so it must not pass to the next when creation fails.
    ChoiceLook = {};
    return {};
  }
  // The font that the script set for its window, at the base height.
  SFontDesc font = CurrentSlot().font;
  font.log_font.height = MessageLineHeight();
  window->SetFont(font);
  window->frameColor = ChoiceLook.frame_colour;
  SetIndicatorVisible(false);
  // Only the position falls back to the centre; the frame colour stays for later windows.
  return {window, std::exchange(ChoiceLook.position, ChoiceLookSettings::centre)};
}

CMenuWindow* DraftWindow() {
  if (!IsMenuWindowOpen(draft.window)) draft = CreateChoiceWindow();
  return draft.window;
}

/// Along one axis: centred on the back buffer, and then moved by a part of the virtual screen.
int32_t StartOf(int32_t extent, int32_t screen, int32_t picture, float part) {
  // An extent of 400 on a screen and picture 1280 wide starts at 440 for part 0.5, and at 440 +
  // 320 = 760 for part 0.75.
  return math::saturate((screen - extent) / 2 + static_cast<double>(math::saturate(picture * (part - 0.5))));
}

void PlaceChoiceWindow() {
  if (!CurrentSlot().frame) LoadMessageFrame();
  const math::Rect& picture = VirtualScreenRect;
  const int32_t limit = IsMessageWindowReady() ? MessageFrameLimits.choice_limit : picture.bottom;
  // A space of 480 with rows of 28 holds 17 rows; less the 4 kept free, 13 remain. However small
  // the space, one row is left.
  const int32_t room = std::max((limit - picture.top) / RowHeight() - rows_kept_free, 1);

  CMenuWindow& window = *draft.window;
  // The height must be set before ListSize is asked, as the position depends on the resulting
  // size.
  window.size = {menu_automatic, std::min(window.ItemCount(), room) * RowHeight()};
  const math::Size size = window.ListSize();
  window.position = {StartOf(size.width, ScreenWidth, picture.width(), draft.position.x),
                     StartOf(size.height, ScreenHeight, picture.height(), draft.position.y)};
  window.Layout();
}

std::string Padded(std::string_view text) { return fmt::sprintf(" %s ", text); }

// The mark '!' is left to AddChoiceItem, because it needs the row that the item gets.
CMenuWindowItem ItemWithMarks(std::string_view marks) {
  const auto has = [marks](char mark) { return marks.find(mark) != std::string_view::npos; };
  CMenuWindowItem item;
  if (has('*')) item.flags |= item_flag::disabled;
  if (has('+')) item.flags |= item_flag::centred;
  if (has('@')) item.flags |= item_flag::not_confirmable;
  if (!item.IsConfirmable()) item.color = unavailable_colour;
  return item;
}

/// A fast-forward ends at a choice, and has it shown as usual.
bool IsAnsweredByReplay() { return !StopFastForward() && Replay.running; }

void ReplayChoice(int32_t number) {
  // When the record is used up, "Result" and "Code" keep their former values.
  if (const auto answer = TakeRecordedChoice()) {
    SetAnswer(*answer);
  } else {
    LogPrintf("Script Loading Error. select(%d)", number);
  }
  // The question went with the window, and must not turn up on the next page.
  GetMessageWindow().DropCurrentEntry();
  CurrentSlot().pending_texts.clear();
  CurrentSlot().pending_name.clear();
}

}  // namespace

void AddChoiceItem(std::string_view text, int32_t code, std::string_view help) {
  CMenuWindow* window = IsAnsweredByReplay() ? nullptr : DraftWindow();
  if (!window) return;
  // "*+Leave" splits into the marks "*+" and the text "Leave". If no other character follows, the
  // search finds nothing and the marks span the whole text; an empty text counts as such too.
  const std::string_view marks = text.substr(0, text.find_first_not_of("!*+@"));
  if (marks.size() == text.size()) return window->Destroy();

  CMenuWindowItem item = ItemWithMarks(marks);
  item.text = Padded(text.substr(marks.size()));
  item.help = help;
  item.value = code;
  const int32_t row = window->AddItem(std::move(item));
  PlaceChoiceWindow();  // First, or the cursor would scroll a list that is about to grow.
  if (row >= 0 && marks.find('!') != std::string_view::npos) window->MoveCursorTo(row);
}

void ShowChoice(int32_t number, bool cancel_allowed, int32_t cursor, std::span<const std::string> texts) {
  MarkSnapshotPoint();
  if (IsAnsweredByReplay()) return ReplayChoice(number);
  CMenuWindow* window = DraftWindow();
  if (!window) return;

  question = {.number = number, .cancel_allowed = cancel_allowed, .open = true};
  // The codes count from 0 here, even when AddChoiceItem has put rows before these.
  for (size_t index = 0; index < texts.size() && !texts[index].empty(); ++index) {
    window->AddItem({.text = Padded(texts[index]), .value = static_cast<intptr_t>(index)});
  }
  window->Activate();
  PlaceChoiceWindow();
  // Zero or less leaves the cursor where it is, for instance on a row marked with '!'.
  if (cursor > 0) window->MoveCursorTo(cursor);
  // Only after PlaceChoiceWindow, which reads the draft. The next AddChoiceItem then starts a new
  // window.
  draft = {};

  ShowMessageWindowNow();
  InterruptSkipAndAuto();
  FlushPageTexts();
}

bool IsChoiceWindowOpen() { return question.open; }
