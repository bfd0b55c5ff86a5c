/*
 * Opens and closes the backlog and looks after what it covers: reading modes, message windows,
 * indicator and menus. `OpenBacklog` hides the scene and notes in the view's `covered` what was
 * showing. `CloseBacklog` restores that at once, while the view itself lives on until its fade is
 * over and `DropFadedView` deletes it. Both start a fade and a short input lock.
 */
#include <utility>
#include <vector>

#include "base/log/log.h"
#include "base/screen/window_messages.h"
#include "base/settings/options.h"
#include "device/cursor/cursor.h"
#include "device/input/input.h"
#include "menu/window/window_list.h"
#include "scenario/backlog/backlog.h"
#include "scenario/backlog/backlog_view.h"
#include "scenario/backlog/font_cache.h"
#include "scenario/message/fade.h"
#include "scenario/message/slot.h"
#include "scenario/message/voice_list.h"
#include "scenario/picture/links.h"
#include "scenario/process/link_choice.h"
#include "scenario/process/scene_access.h"
#include "scenario/process/scene_waits.h"
#include "scenario/skip/indicator.h"

namespace {

/// The press that opens or closes the backlog must not turn the page too.
constexpr double input_lock_seconds = 0.2;

void StopReadingModes() {
  if (!SystemFlags.auto_mode && !SystemFlags.skip_request) return;
  EndTimedWaits();
  SystemFlags.auto_mode = false;
  // Auto mode ends in any case, but skipping survives if `MsgSkipLowCancel` is set.
  if (!MsgSkipLowCancel) SystemFlags.skip_running = SystemFlags.skip_request = false;
  ShowReadingMode();
}

/// Each window that loses the focus hands it to the next.
std::vector<Ref<CMenuWindow>> SuspendMenuWindows() {
  std::vector<Ref<CMenuWindow>> suspended;
  // The focus may come round to a window that was suspended before. The flag, set before the focus
  // is released, ends the loop there.
  while (ActiveMenuWindow && !(ActiveMenuWindow->flags & menu_flag::suspended)) {
    const Ref<CMenuWindow>& window = suspended.emplace_back(ActiveMenuWindow);
    window->flags |= menu_flag::suspended;
    window->ReleaseFocus();
  }
  return suspended;
}

void ResumeMenuWindows(const std::vector<Ref<CMenuWindow>>& suspended) {
  CMenuWindow* last = nullptr;
  for (const Ref<CMenuWindow>& window : suspended) {
    window->flags &= ~menu_flag::suspended;
    // All get their flag cleared, but only the last one still open is activated: with A, B and C
    // suspended and C closed since, that is B. The references keep closed windows alive until
    // then.
    if (window->IsOpen()) last = window.get();
  }
  if (last) last->Activate();
}

/// The pointer may rest on a link that does not know it yet.
void RenewLinkHover() {
  if (!LinkChoice.active || LinkChoice.current || CursorState == cursor_state::hidden) return;
  MainWindow().send({.id = message_id::mouse_move, .point = platform::host().input().pointer()});
}

BacklogView::Covered CoverScene() {
  // The state is noted before anything is hidden. In the other order, closing would restore the
  // hidden state.
  BacklogView::Covered covered{.indicator = IsIndicatorVisible(), .menus = SuspendMenuWindows()};
  for (const SlotIndex index : {lower_slot, upper_slot}) covered.slots[index] = WindowSlots()[index].IsShown();
  if (covered.slots[lower_slot] || covered.slots[upper_slot]) HideMessageWindows(false);
  SetIndicatorVisible(false);
  return covered;
}

void UncoverScene(const BacklogView::Covered& covered) {
  for (const SlotIndex index : {lower_slot, upper_slot}) {
    // `ShowMessageWindow` takes no slot, so the one it is meant for is made current around the
    // call.
    const ScopedSlot slot(index);
    if (covered.slots[index]) ShowMessageWindow(false);
  }
  SetIndicatorVisible(covered.indicator);
  ResumeMenuWindows(covered.menus);
}

void StartFade(BacklogView& view) {
  // With effects switched off the fade is 0, so a closed view goes at the next draw.
  view.fade = AdvEffectEnable ? window_fade_seconds : 0;
  SceneWaits.input_lock = input_lock_seconds;
}

void LogEntry(const CMessageEntry& entry) {
  LogPrintf(" name  : %s", entry.name);
  if (!entry.face.empty()) LogPrintf(" face  : %s", entry.face);
  for (const std::string& voice : entry.voices) LogPrintf(" voice : %s", voice);
  // Only the first line carries the label; the others are indented to match.
  for (size_t i = 0; i < entry.texts.size(); ++i) LogPrintf(i == 0 ? " msg   : %s" : "         %s", entry.texts[i]);
}

}  // namespace

bool CanOpenBacklog() {
  return IsSceneInputFree() && !SystemFlags.backlog_forbidden && !GetMessageWindow().Backlog().empty();
}

void CMessageWindow::OpenBacklog(bool at_oldest) {
  // A second opening would note the scene as already hidden and lose what has to be restored. A
  // view that is merely fading out does not stop a new one, which replaces it.
  if (IsBacklogOpen()) return;
  StopReadingModes();
  ClearLinkHover();
  ClearFontCache();
  EnsureSlotFont();
  view_ = std::make_unique<BacklogView>(backlog_, at_oldest);
  StartFade(*view_);
  view_->covered = CoverScene();
  if (VoiceSkip && !VoiceList.sounds.empty()) StopAllVoices();
}

void CMessageWindow::CloseBacklog() {
  if (!IsBacklogOpen()) return;
  // The view is marked as closed before the scene comes back, so whatever runs during that no
  // longer finds an open backlog.
  view_->open = false;
  // Emptying `covered` releases the menu windows now instead of holding them through the fade.
  UncoverScene(std::exchange(view_->covered, {}));
  StartFade(*view_);
  ClearFontCache();
  RenewLinkHover();
  PollInputAsync();
}

void CMessageWindow::DropFadedView() {
  if (view_ && !view_->open && view_->fade <= 0) view_ = nullptr;
}

void CMessageWindow::DumpBacklog() const {
  if (backlog_.empty()) return LogPrintf("<none>");
  // An open backlog lists its visible rows from the top, without the empty ones. The newest entry
  // follows in either case, even if a row has shown it already.
  if (IsBacklogOpen()) {
    for (int row = 0; row < BacklogView::row_count; ++row) {
      if (!view_->Row(row)) continue;
      LogPrintf("<back %d>", row);
      LogEntry(*view_->Row(row));
    }
    LogPrintf("<new>");
  }
  LogEntry(backlog_.back());
}
