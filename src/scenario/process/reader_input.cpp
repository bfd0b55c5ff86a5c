/*
 * Applies one frame of the reader's input to the scene. StepInputLocks gives the lock state that
 * HandleReaderInput takes, and the latter offers the input to the skip toggle, the button bar and
 * backlog, the cancel label, the advance and the hiding of windows, in that order. The flag
 * `locked` is carried along to tell later stages that the input is used up. Pages are ended
 * through `SceneWaits`, which scene_waits.cpp reads to decide whether the script goes on.
 * `latches` holds what must survive from one frame to the next.
 */
#include "scenario/process/reader_input.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "base/screen/screen.h"
#include "base/settings/custom_keys.h"
#include "base/settings/options.h"
#include "device/input/triggers.h"
#include "device/movie/movie.h"
#include "device/sound/system_sounds.h"
#include "platform/host/host.h"
#include "platform/math/convert.h"
#include "scenario/backlog/backlog.h"
#include "scenario/buttons/button_bar.h"
#include "scenario/buttons/button_input.h"
#include "scenario/buttons/button_navigation.h"
#include "scenario/choice/choice_window.h"
#include "scenario/hooks.h"
#include "scenario/message/fade.h"
#include "scenario/message/message_window.h"
#include "scenario/message/slot.h"
#include "scenario/message/text/reveal.h"
#include "scenario/process/cancel_label.h"
#include "scenario/process/reader_controls.h"
#include "scenario/process/scene_waits.h"
#include "scenario/process/wait_balloon.h"
#include "scenario/skip/indicator.h"
#include "scenario/skip/reading_modes.h"
#include "script/state/scene_state.h"

namespace {

using Pointer = std::optional<math::Point>;

struct Latches {
  bool until_release = false;
  bool stick_down = false;
  bool wheel_advance = false;  ///< A turn of the wheel has completed the text, and is to end the page too.
};
Latches latches;

bool TakesInput() { return !SystemFlags.message_input_off && !IsOverlayMenuOpenHook(); }

// An inactive window gives no pointer, and Clicked then refuses every click.
Pointer ReadPointer() {
  if (!platform::host().window().is_active()) return std::nullopt;
  return platform::host().input().pointer();
}

bool Clicked(int button, Pointer pointer) {
  return ClickTriggered(button) && pointer && math::Rect{0, 0, ScreenWidth, ScreenHeight}.contains(*pointer);
}

bool CountDown(double& seconds, double step) {
  if (seconds <= 0) return false;
  seconds -= step;
  return true;
}

// The functions that answer a bool from here on tell whether they have used up the frame's input.

bool ToggleSkipByPad() {
  if (IsOverlayMenuOpenHook() || !button_triggered(story_button::toggle_skip)) return false;
  ToggleSkipMode();
  return true;
}

// The change itself uses up the input of its frame. Auto mode is switched off only while skipping,
// as the exchange is not reached otherwise. Skipping also cuts a window fade to nothing.
bool UpdateSkipState(double step) {
  const bool skipping = TestSkipping();
  const bool changed = std::exchange(SystemFlags.skip_running, skipping) != skipping;
  const bool auto_ended = skipping && std::exchange(SystemFlags.auto_mode, false);
  WindowFadeTime = skipping ? 0 : static_cast<float>(std::max(WindowFadeTime - step, 0.0));
  return changed || auto_ended;
}

bool CancelPage(Pointer pointer) {
  if (!TakesInput() || !SceneWaits.page_waiting || !GetCancelLabel()) return false;
  const bool wanted = Clicked(mouse_button::right, pointer) || CancelKeyTriggered() ||
                      key_triggered(scan_code::space) || CancelButtonTriggered();
  if (!wanted) return false;
  MarkCancelInput();
  PlaySystemSound(SystemSound::Cancel);
  SceneWaits.page_waiting = false;
  ResetWheelAccumulator();
  PollInputAsync();
  return true;
}

// Turning down makes the total negative, and it must pass the threshold: at a threshold of 100,
// -100 is not enough but -101 is.
bool WheelTurnedDown() {
  const DIApplication* input = DIApplication::Instance();
  return input && WheelAccumulator < -input->wheel_threshold && SceneWaits.wheel_hold <= 0;
}

bool AdvanceControlTriggered(Pointer pointer) {
  const bool stick_down = StickLean().y > 0;
  // The stick reports only its position, so the latch turns it into a single press: it counts in
  // the frame in which it goes down, and must leave that position before it counts again.
  if (!std::exchange(latches.stick_down, stick_down) && stick_down) return true;
  // The cancel keys advance only while the window is hidden, where an advance brings it back.
  return Clicked(mouse_button::left, pointer) || ConfirmKeyTriggered() || ConfirmButtonTriggered() ||
         key_triggered(GetCustomKey(story_key::advance)) || key_triggered(scan_code::down) ||
         key_triggered(scan_code::numpad_2) || (!CurrentSlot().IsShown() && CancelKeyTriggered());
}

/// A page with a time of its own stays for that time from now.
void HurryText(bool by_wheel) {
  CompleteReveal();
  // The latch lets the next Advance end the page without a further turn of the wheel.
  if (by_wheel) {
    latches.wheel_advance = true;
  } else if (SceneWaits.page_auto_time > 0) {
    // The time is taken out so that it is used once. A page_auto_time of 1.5 becomes a wait_time
    // of 1500 milliseconds, or 0 when auto mode is to go on at once.
    const double seconds = std::exchange(SceneWaits.page_auto_time, 0);
    const bool at_once = SystemFlags.auto_mode && MsgAutoNoVoiceToSkip;
    SceneWaits.wait_time = at_once ? 0 : math::truncate_unsigned(seconds * 1000);
  }
}

void ShowWindowAgain() {
  ShowMessageWindow(false);
  SetIndicatorVisible(true);
}

// Up to three advances are needed: one shows a hidden window, one completes the text, and one ends
// the page.
void AdvanceWaitingPage(bool by_wheel) {
  if (!CurrentSlot().IsShown()) return ShowWindowAgain();
  AllGlyphsRevealed() ? EndPage() : HurryText(by_wheel);
}

bool Advance(Pointer pointer) {
  if (!TakesInput() || IsBacklogOpen()) return false;
  const bool by_wheel = WheelTurnedDown();
  const bool wheel_goes_on = std::exchange(latches.wheel_advance, false);
  // The controls are asked first, so that the stick latch is kept up to date even when the wheel
  // alone would do. The wheel latch has been cleared above and so serves for one advance.
  if (!AdvanceControlTriggered(pointer) && !by_wheel && !wheel_goes_on) return false;

  if (pointer) WarpPointerOffBar(*pointer);
  if (SceneWaits.page_waiting) AdvanceWaitingPage(by_wheel);
  const bool modes_survive = MsgSkipLowCancel && (IsChoiceWindowOpen() || IsMoviePlaying());
  if (!modes_survive) StopSkipAndAuto();
  ResetWheelAccumulator();
  // Only an interruptible strict wait is cut short, and only while its deadline is pending.
  if (StrictWaitState == WaitState::Interruptible && SceneWaits.strict_deadline != 0) {
    SceneWaits.strict_deadline = 0;
    CutStrictWaitShort();
  }
  return true;
}

void RevealText(double step) {
  AdvanceRevealClock(step);
  // Once all the text is out, the indicator is left alone. Otherwise it would reappear in the
  // frame after ToggleWindows has hidden it.
  if (AllGlyphsRevealed()) return;
  RevealDueGlyphs();
  SetIndicatorVisible(AllGlyphsRevealed() && CurrentSlot().IsShown());
}

bool HideControlTriggered(Pointer pointer) {
  return Clicked(mouse_button::right, pointer) || key_triggered(scan_code::space) || key_triggered(scan_code::escape) ||
         key_triggered(GetCustomKey(story_key::advance)) || button_triggered(story_button::cancel);
}

void ToggleWindows() {
  if (!CurrentSlot().IsShown()) {
    ShowWindowAgain();
  } else if (SceneWaits.hide_lock < 1) {
    HideMessageWindows(false);
    SetIndicatorVisible(false);
  }
  StopVoicesIfSkipped();
}

void HandleHideInput(Pointer pointer) {
  const bool has_something_to_hide = CurrentSlot().line_counter >= 1 || IsBacklogOpen();
  if (!TakesInput() || IsMoviePlaying() || !has_something_to_hide || !HideControlTriggered(pointer)) return;
  if (IsBacklogOpen()) {
    ExecuteWindowButton(WindowButton::Log, false);
  } else if (!HasWaitBalloon() && SceneWaits.page_waiting) {
    ToggleWindows();
  }
  // The reading modes stop even when neither branch above had anything to hide.
  StopSkipAndAuto();
}

}  // namespace

bool StepInputLocks(double step) {
  // A frame that takes no time has polled nothing, and would see the presses of the one before again.
  const bool locked = CountDown(SceneWaits.input_lock, step) || step <= 0;
  CountDown(SceneWaits.wheel_hold, step);

  const DIApplication* input = DIApplication::Instance();
  if (!WheelEnable || !input || input->wheel_notch == 0) return locked;
  // Turns made during a lock are thrown away, not saved up, or they would advance the page as soon
  // as the lock ends.
  if (locked || !TakesInput()) {
    ResetWheelAccumulator();
  } else {
    // The sum is formed as a double and then saturated, so that a long turn cannot overflow the
    // total.
    WheelAccumulator = math::saturate(static_cast<double>(WheelAccumulator) + input->mouse.wheel);
  }
  return locked;
}

void HandleReaderInput(double step, bool locked) {
  locked = locked || ToggleSkipByPad();
  // UpdateSkipState stands on the left so that it runs in locked frames too; the skip flag and the
  // window fade depend on it every frame.
  locked = UpdateSkipState(step) || locked;

  const Pointer pointer = ReadPointer();
  // The latch falls in the first frame in which nothing is held, and does not come back by itself
  // with the next press.
  latches.until_release = latches.until_release && IsAdvanceControlHeld();
  AnimateButtonBar(pointer, step);
  locked = latches.until_release || ButtonBarInput(pointer, step, BacklogInput(pointer, step, locked));

  locked = CancelPage(pointer) || locked;
  locked = locked || Advance(pointer);
  // The reveal does not depend on `locked`: text keeps appearing while input is ignored.
  RevealText(step);
  if (!locked) HandleHideInput(pointer);
}

void WaitForControlsRelease() { latches.until_release = true; }

void ResetReaderInput() {
  latches = {};
  ResetWheelAccumulator();
}
