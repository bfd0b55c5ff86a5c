/*
 * Decides when each window button may be used and carries out its action. ExecuteWindowButton
 * picks a small helper for the button, and the helper calls the mode, the message window or a hook
 * and mostly adds the sound. IsButtonEnabled is a separate question that the execution does not
 * ask, so a caller that wants its rules applied asks first.
 */
#include "scenario/buttons/window_buttons.h"

#include "base/screen/window_messages.h"
#include "device/cursor/cursor_glide.h"
#include "device/sound/system_sounds.h"
#include "scenario/backlog/backlog.h"
#include "scenario/buttons/button_input.h"
#include "scenario/choice/replay.h"
#include "scenario/hooks.h"
#include "scenario/message/message_window.h"
#include "scenario/process/scene_access.h"
#include "scenario/save/slot_table.h"
#include "scenario/skip/reading_modes.h"
#include "script/state/system_flags.h"

namespace {

bool Succeed(SystemSound sound) {
  PlaySystemSound(sound);
  return true;
}

bool Refuse() {
  PlaySystemSound(SystemSound::Refuse);
  return false;
}

// Confirms with the same sound whether the mode went on or off. The hit test follows the toggle,
// so that it works with the new mode.
bool ToggleMode(void toggle()) {
  toggle();
  HitTestButtonsAtCursor();
  return Succeed(SystemSound::Confirm);
}

bool OpenLog() {
  if (IsBacklogOpen() || !CanOpenBacklog()) return Refuse();
  GetMessageWindow().OpenBacklog();
  return Succeed(SystemSound::Confirm);
}

bool CloseLog() {
  if (!IsBacklogOpen()) return Refuse();
  GetMessageWindow().CloseBacklog();
  return Succeed(SystemSound::Cancel);
}

bool OpenMenu() {
  // The cursor target is dropped only once the menu has opened; otherwise the pointer keeps it.
  if (!WindowButtonHooks.ToggleSystemMenu()) return Refuse();
  CursorTarget = no_cursor_target;
  return Succeed(SystemSound::Confirm);
}

bool CloseMenu() {
  PlaySystemSound(SystemSound::Cancel);
  // Refuse runs only when the hook found nothing to close, and then supplies the false.
  return WindowButtonHooks.CloseOverlayMenus() || Refuse();
}

bool OpenScreen(const Hook<void()>& open) {
  PlaySystemSound(SystemSound::Confirm);
  open();
  return true;
}

// The hook returns nothing, so the answer is true in any case, and no sound is made here.
bool UseQuickSlot(uint32_t command, int mode) {
  WindowButtonHooks.OnSaveLoadCommand(command, mode);
  return true;
}

}  // namespace

bool IsButtonEnabled(WindowButton button) {
  const auto menu_allowed = [] { return IsSceneFree() && WindowButtonHooks.CanOpenSystemMenu(); };
  switch (button) {
    case WindowButton::Skip: return CanSkipMode();
    case WindowButton::Auto: return CanAutoMode();
    case WindowButton::Log: return CanOpenBacklog();
    case WindowButton::Menu: return menu_allowed();
    case WindowButton::Save: return menu_allowed() && SystemFlags.save_allowed;
    // The quick buttons open no menu, so they need a free scene but not the permission for the
    // system menu.
    case WindowButton::QuickSave: return IsSceneFree() && SystemFlags.save_allowed;
    case WindowButton::Load: return menu_allowed() && SystemFlags.load_allowed;
    case WindowButton::QuickLoad: return IsSceneFree() && SystemFlags.load_allowed && IsSlotUsed(quick_slot);
    default: return false;
  }
}

// Only Log and Menu look at `on`. Skip and Auto flip their mode whatever it says.
bool ExecuteWindowButton(WindowButton button, bool on) {
  switch (button) {
    case WindowButton::Skip: return ToggleMode(ToggleSkipMode);
    case WindowButton::Auto: return ToggleMode(ToggleAutoMode);
    case WindowButton::Log: return on ? OpenLog() : CloseLog();
    case WindowButton::Menu: return on ? OpenMenu() : CloseMenu();
    case WindowButton::Save: return OpenScreen(WindowButtonHooks.OpenSaveMenu);
    case WindowButton::QuickSave: return UseQuickSlot(command_id::first_save_slot, 0);
    case WindowButton::Load: return OpenScreen(WindowButtonHooks.OpenLoadMenu);
    case WindowButton::QuickLoad: return UseQuickSlot(command_id::first_load_slot, 1);
    case WindowButton::FastForward: FastForward(); return Succeed(SystemSound::Confirm);
    default: return Refuse();
  }
}

// Passes the opposite of the present state, so one command both opens and closes.
void MenuToggleBacklog() { ExecuteWindowButton(WindowButton::Log, !IsBacklogOpen()); }
