/*
 * Gathers the parts of a message in current_ and moves it to the backlog once it is finished. The
 * setters fill the entry, and CommitToBacklog keeps or discards it and starts the next. SetMessage
 * sends a whole message along the same path while the unfinished one is set aside.
 */
#include "scenario/message/message_window.h"

#include <algorithm>
#include <utility>

#include "platform/text/sjis.h"
#include "scenario/backlog/backlog_view.h"
#include "scenario/message/message_font.h"
#include "script/state/system_flags.h"

namespace {

bool IsBlank(std::string_view text) {
  for (const std::string_view character : sjis::Characters(text)) {
    if (sjis::find("　 \t\r\n"_sjis, character) == std::string_view::npos) return false;
  }
  return true;
}

// A voice alone is enough. An entry without texts counts as blank, since all_of holds for an empty
// list.
bool IsWorthKeeping(const CMessageEntry& entry) {
  return !entry.voices.empty() || !std::ranges::all_of(entry.texts, IsBlank);
}

}  // namespace

CMessageWindow::CMessageWindow() = default;
CMessageWindow::~CMessageWindow() = default;

void CMessageWindow::SetName(std::string_view name) {
  if (!IsBacklogOpen()) current_.name = name;
}

void CMessageWindow::SetFace(std::string_view face) {
  if (!IsBacklogOpen()) current_.face = face;
}

void CMessageWindow::AddVoice(std::string_view voice) {
  if (!IsBacklogOpen() && !voice.empty()) current_.voices.emplace_back(voice);
}

void CMessageWindow::SetEntryFont(const std::optional<SFontDesc>& font) {
  if (!IsBacklogOpen()) current_.font = font.value_or(SlotFontDescription());
}

void CMessageWindow::AddText(std::string_view text) {
  if (!IsBacklogOpen()) current_.texts.emplace_back(text);
}

void CMessageWindow::CommitToBacklog() {
  if (!IsBacklogOpen() && !SystemFlags.backlog_off && IsWorthKeeping(current_)) backlog_.push_back(std::move(current_));
  // Runs in every case: it refills the entry that was moved from, and it discards one that was not
  // kept.
  DropCurrentEntry();
}

void CMessageWindow::DropCurrentEntry() { current_ = {.font = SlotFontDescription()}; }

void CMessageWindow::SetMessage(std::string_view text, std::string_view name, std::string_view voice,
                                std::string_view face) {
  // Set aside because the commit below resets current_. While the backlog is open nothing is
  // recorded, but the unfinished message still comes back.
  CMessageEntry unfinished = std::exchange(current_, {});
  SetName(name);
  SetFace(face);
  AddVoice(voice);
  SetEntryFont();
  AddText(text);
  CommitToBacklog();
  current_ = std::move(unfinished);
}

void CMessageWindow::Clear() {
  view_ = nullptr;
  current_ = {};
  backlog_.clear();
}

CMessageWindow& GetMessageWindow() {
  static CMessageWindow window;
  return window;
}

bool IsBacklogOpen() {
  const BacklogView* view = GetMessageWindow().View();
  // A view that is fading out still exists but no longer counts as open.
  return view && view->open;
}
