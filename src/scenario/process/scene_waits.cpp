/*
 * Decides in each frame whether the script may go on. StepSceneWaits first looks for holds, then
 * passes voices, timed waits and the page in turn, stopping at the first that is not over. The
 * waits are kept in `SceneWaits`, which the reader's input changes as well: EndPage ends a page
 * for both the reader and skip mode.
 */
#include "scenario/process/scene_waits.h"

#include "base/settings/options.h"
#include "base/time/timer.h"
#include "device/cursor/cursor.h"
#include "device/input/input.h"
#include "device/sound/direct_sound.h"
#include "menu/window/window_list.h"
#include "platform/math/convert.h"
#include "scenario/hooks.h"
#include "scenario/message/fade.h"
#include "scenario/message/message_window.h"
#include "scenario/message/slot.h"
#include "scenario/message/voice_list.h"
#include "scenario/picture/curtain.h"
#include "scenario/process/wait_balloon.h"
#include "scenario/skip/indicator.h"

namespace {

/// However short a frame is, it brings the end of a wait nearer.
uint32_t FrameMilliseconds(double step) { return step > 0 ? std::max(math::truncate_unsigned(step * 1000), 1u) : 0; }

// A menu holds the scene only while at least one of its windows is not suspended.
bool IsSceneHeld() {
  const bool menu_waits = ActiveMenuWindow && !AllMenuWindowsSuspended();
  return Curtain.time > 0 || SceneHoldCount != 0 || menu_waits || IsOverlayMenuOpenHook() || IsBacklogOpen();
}

void NoticeEndOfSound() {
  if (!SceneWaits.sound) return;
  const DirectSound* device = DirectSound::Instance();
  const Ref<DSSound> sound = device ? device->FindSound(*SceneWaits.sound) : nullptr;
  // A sound that cannot be found counts as ended, so that the script does not wait for it forever.
  if (sound && sound->IsPlaying()) return;
  SceneWaits.sound.reset();
  EndTimedWaits();
}

// Each of these answers whether its wait is over.

bool PassVoices() {
  // Voices matter only in auto mode with a wait still to run. While one plays, PassWaitTime is not
  // reached, so the interval starts counting after the voice.
  if (!SystemFlags.auto_mode || SceneWaits.wait_time == 0) return true;
  if (IsVoicePlaying()) return false;
  StopAllVoices();
  return true;
}

bool PassWaitTime(uint32_t milliseconds) {
  if (SceneWaits.wait_time == 0) return true;
  // With 30 left and frames of 16 milliseconds, the first leaves 14 and the second ends the wait;
  // the surplus of 2 is dropped.
  if (milliseconds < SceneWaits.wait_time) {
    SceneWaits.wait_time -= milliseconds;
    return false;
  }
  SceneWaits.wait_time = 0;
  // When the time is up, the page is over too, without a press from the reader.
  SceneWaits.page_waiting = false;
  (SystemFlags.two_windows ? OtherSlot() : CurrentSlot()).line_counter = WindowSlot::no_page;
  return true;
}

bool PassDeadline() {
  // The deadline is a moment of application time, not a remainder like wait_time, and 0 means that
  // there is none.
  if (SceneWaits.strict_deadline == 0) return true;
  if (SceneWaits.strict_deadline > GetAppTime()) return false;
  SceneWaits.strict_deadline = 0;
  StrictWaitState = WaitState::None;
  return true;
}

bool PassTimedWaits(uint32_t milliseconds) {
  if (!SystemFlags.skip_running) return PassWaitTime(milliseconds) && PassDeadline();
  EndTimedWaits();
  return true;
}

bool PassPage() {
  if (!SceneWaits.page_waiting) return true;
  // Auto mode exchanges the wait for the reader for a timed one. The false keeps the script
  // waiting until later frames have counted the interval down.
  if (SystemFlags.auto_mode) {
    SceneWaits.page_waiting = false;
    SceneWaits.wait_time = MsgAutoInterval;
    BeginAutoSkipIndicator();
    return false;
  }
  if (SystemFlags.skip_running && !HasWaitBalloon()) EndPage();
  return !SceneWaits.page_waiting;
}

}  // namespace

void StopVoicesIfSkipped() {
  if (VoiceSkip && IsVoicePlaying()) StopAllVoices();
}

void EndPage() {
  SceneWaits.page_waiting = false;
  EndTimedWaits();
  CurrentSlot().line_counter = WindowSlot::no_page;
  HideMessageWindows(false);
  SetIndicatorVisible(false);
  FinishWaitBalloon();
  StopVoicesIfSkipped();
  const DIApplication* input = DIApplication::Instance();
  // The cursor stays visible while the left button is still down.
  if (!input || !input->mouse_buttons.Down(mouse_button::left)) SetCursorState(cursor_state::hidden);
}

bool StepSceneWaits(double step) {
  const uint32_t milliseconds = FrameMilliseconds(step);
  SceneWaits.elapsed += milliseconds;
  Curtain.time = SystemFlags.skip_running ? 0 : std::max(Curtain.time - step, 0.0);
  if (SystemFlags.message_input_off || SystemFlags.skip_forbidden) SystemFlags.skip_request = false;
  // A held scene leaves the timed waits where they are, while the elapsed time and the curtain
  // above go on.
  if (IsSceneHeld()) return false;
  // Comes before the waits are tested, so that the end of a sound frees the script in the same
  // frame.
  NoticeEndOfSound();
  return PassVoices() && PassTimedWaits(milliseconds) && PassPage();
}
