/*
 * Switches skipping and auto mode in `SystemFlags`, and decides whether a frame skips.
 * `skip_request` holds the wish of the player, while `skip_running` says whether skipping is in
 * effect. Each toggle clears the other mode and then has `ShowReadingMode` bring the display in
 * line.
 */
#include "scenario/skip/reading_modes.h"

#include "base/settings/custom_keys.h"
#include "base/settings/options.h"
#include "device/input/triggers.h"
#include "menu/window/window_list.h"
#include "platform/host/host.h"
#include "scenario/message/message_window.h"
#include "scenario/process/reader_controls.h"
#include "scenario/process/scene_access.h"
#include "scenario/record/read_text.h"
#include "scenario/skip/indicator.h"
#include "script/state/system_flags.h"

namespace {

bool IsSkippingPossible() { return !SystemFlags.message_input_off && !SystemFlags.skip_forbidden; }

bool CanStartMode() { return IsSceneInputFree() && !IsBacklogOpen() && AllMenuWindowsSuspended(); }

// A latched Ctrl does not count as held until it has been let go once, which clears the latch.
bool IsControlHeld() {
  const bool held = platform::host().input().modifiers().control;
  if (!held) SystemFlags.ctrl_latch = false;
  return held && !SystemFlags.ctrl_latch;
}

}  // namespace

void ToggleSkipMode() {
  const bool page_may_be_skipped = MsgSkipUnseen || !IsPageUnread();
  SystemFlags.skip_request = !SystemFlags.skip_request && page_may_be_skipped && AllMenuWindowsSuspended();
  // The request may stay on while nothing skips, for example while `message_input_off` is set.
  SystemFlags.skip_running = SystemFlags.skip_request && IsSkippingPossible();
  SystemFlags.auto_mode = false;
  ShowReadingMode();
}

void ToggleAutoMode() {
  SystemFlags.auto_mode = !SystemFlags.auto_mode && AllMenuWindowsSuspended();
  SystemFlags.skip_request = false;
  if (SystemFlags.auto_mode && IsBacklogOpen()) GetMessageWindow().CloseBacklog();
  ShowReadingMode();
}

bool CanSkipMode() { return SystemFlags.skip_request || (CanStartMode() && !SystemFlags.skip_forbidden); }

bool CanAutoMode() { return SystemFlags.auto_mode || CanStartMode(); }

bool TestSkipping() {
  // Asked before the early return below, so that letting go of Ctrl clears the latch even when
  // skipping is impossible.
  const bool control_held = IsControlHeld();
  const bool active = platform::host().window().is_active();
  if ((!active && PauseInactive) || !IsSkippingPossible()) return false;
  // A request also works in an inactive window unless `PauseInactive` is set; Ctrl needs the
  // active one.
  if (SystemFlags.skip_request || (control_held && !SystemFlags.ctrl_skip_off && active)) return true;
  return key_triggered(GetCustomKey(story_key::skip)) || button_held(story_button::hold_to_skip);
}

void StopSkipAndAuto() { SystemFlags.skip_request = SystemFlags.auto_mode = false; }

void InterruptSkipAndAuto() {
  if (MsgSkipLowCancel) return;
  StopSkipAndAuto();
  SystemFlags.skip_running = false;
}
