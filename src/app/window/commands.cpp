/*
 * Carries out the commands that reach the main window from menu, accelerators and game. OnCommand
 * first handles those that work at any time, even under a disguise, and passes the others to
 * OnGameCommand while no disguise is active. Whatever OnGameCommand does not know goes to the save
 * and load code as a slot command. Actions that open another program first go through
 * MakeRoomOnDesktop, and several dialogs end with PollInputAsync so that input is read afresh.
 */
#include "app/window/commands.h"

#include "app/dialogs/notices.h"
#include "app/hooks.h"
#include "app/window/main_window.h"
#include "app/window/placement.h"
#include "app/window/screen_mode.h"
#include "base/screen/frame_control.h"
#include "base/screen/links.h"
#include "base/screen/window_messages.h"
#include "base/settings/options.h"
#include "base/settings/registry.h"
#include "device/input/input.h"
#include "device/movie/movie.h"
#include "device/screen/dialog_mode.h"
#include "device/screen/screenshot.h"
#include "device/sound/effects.h"
#include "frontend/flows/save_load.h"
#include "platform/files/file_system.h"
#include "platform/image/image_file.h"
#include "scenario/buttons/window_buttons.h"
#include "scenario/process/scene_access.h"
#include "scenario/skip/reading_modes.h"
#include "script/state/system_flags.h"

using platform::ImageFileFormat;
using namespace command_id;

namespace {

/// Another program is about to open, so a full screen must give way. False when the player would rather not.
bool MakeRoomOnDesktop() {
  // A window needs no room made. In full screen the player is asked, and a refusal drops the whole
  // action.
  if (Windowed) return true;
  if (!ConfirmLeavingFullScreen()) return false;
  ToggleScreenMode();
  return true;
}

void OpenPage(int number) {
  if (MakeRoomOnDesktop()) OpenLink(number);
}

void ShowManual() {
  if (MakeRoomOnDesktop()) OpenManual();
}

void OpenScreenshotFolder() {
  if (!MakeRoomOnDesktop()) return;
  // The folder is created first, as it may not exist before the first screenshot.
  platform::create_folders(GetScreenshotFolder());
  OpenOnDesktop(GetScreenshotFolder());
}

void SendSupportMail() {
  if (MakeRoomOnDesktop()) DialogHooks.SendSupportMail();
}

void TakeScreenshot(bool post) {
  PlayEffect("se005");
  const auto path = SaveScreenshot();
  // The file is kept in any case. Posting also needs a successful save, the player's consent to
  // the network and the flag posting_allowed.
  if (!path || !post || !ConnectNetwork || !SystemFlags.posting_allowed) return;
  const DialogScope scope;
  DialogHooks.PostScreenshot(*path);
}

void SetCaptureFormat(ImageFileFormat format) {
  CaptureFormat = static_cast<int32_t>(format);
  WriteRegistryDword(CaptureFormat, main_section, "CaptureFormat");
}

void ShowSettings(uint32_t command) {
  DialogHooks.ShowSettings(command);
  // Posted, so it is handled after this command has returned.
  MainWindow().post({message_id::settings_closed});
  PollInputAsync();
}

void ShowAbout() {
  {
    // The inner block ends the DialogScope before input is polled again.
    const DialogScope scope;
    ShowAboutDialog();
  }
  PollInputAsync();
}

void ToggleSystemMenu() {
  // The sound depends on the hook's result: "se001" for true, "se003" for false.
  if (SystemMenuAllowed) PlayEffect(FrontEndHooks.ToggleSystemMenu() ? "se001" : "se003");
}

void ToggleDisguise() {
  if (!DisguiseHooks.IsDisguiseAllowed()) return;
  // A movie is stopped before the disguise begins, so that it does not play on behind it.
  if (IsMoviePlaying()) {
    StopMovie();
    CycleDialogMode();
  }
  DisguiseHooks.StartDisguise();
  // StartDisguise serves both ways, so DisguiseActive tells which way it went. When it is off, the
  // disguise has just ended, and the hold and the input method that it may have left are cleared.
  if (!DisguiseActive) {
    FrameHold = false;
    CloseIme();
  }
  PollInputAsync();
}

void OnSlotCommand(uint32_t command, uint16_t notification) {
  using enum SlotMode;
  // The notification carries the mode: minus is quiet, plus tells, and any other value, including
  // that of a plain menu choice, asks.
  OnSaveLoadCommand(command, notification == slot_mode_minus  ? Quiet
                             : notification == slot_mode_plus ? Telling
                                                              : Asking);
}

/// The commands that a disguise shuts off.
void OnGameCommand(uint32_t command, uint16_t notification) {
  // The settings pages form a range of command numbers, and ShowSettings gets the number to know
  // which page to open. The range is tested before the switch, whose default would take them for
  // slots.
  if (command >= first_settings_page && command <= last_settings_page) return ShowSettings(command);
  switch (command) {
    // Quick load and quick save use the first slot number as the base and pass -1 in place of a
    // slot.
    case quick_load: return OnSaveLoadCommand(first_load_slot, SlotMode::Telling, -1);
    case quick_save: return OnSaveLoadCommand(first_save_slot, SlotMode::Quiet, -1);
    case return_to_title: return FrontEndHooks.RestartFlow();
    // The window's place is saved before the switch, while the window still has it.
    case toggle_screen_mode: SaveWindowRect(); return ToggleScreenMode();
    case open_screenshot_folder: return OpenScreenshotFolder();
    case toggle_fps: FpsVisible = !FpsVisible; return;
    case skip_mode: return ToggleSkipMode();
    case auto_mode: return ToggleAutoMode();
    case backlog: return MenuToggleBacklog();
    case system_menu: return ToggleSystemMenu();
    case maker_page: return OpenPage(link_number::maker);
    case product_page: return OpenPage(link_number::product);
    case append_page: return OpenPage(link_number::append);
    case shop_page: return OpenPage(link_number::shop);
    case manual: return ShowManual();
    case about: return ShowAbout();
    // There is no disguise to end here. Without this case the number would fall through to the
    // slot commands.
    case end_disguise: return;
    default: return OnSlotCommand(command, notification);
  }
}

}  // namespace

void OnCommand(uint32_t command, uint16_t notification) {
  switch (command) {
    // Written in full because the C library also has a function called exit. It sends a close
    // message, so the command takes the same path as the window's close button.
    case command_id::exit: MainWindow().send({message_id::close}); return;
    case screenshot: return TakeScreenshot(false);
    case post_screenshot: return TakeScreenshot(true);
    case capture_as_jpeg: return SetCaptureFormat(ImageFileFormat::Jpeg);
    case capture_as_png: return SetCaptureFormat(ImageFileFormat::Png);
    case capture_as_bmp: return SetCaptureFormat(ImageFileFormat::Bmp);
    case support_mail: return SendSupportMail();
    case disguise: return ToggleDisguise();
    default: break;
  }
  if (!DisguiseActive) return OnGameCommand(command, notification);
  // Under a disguise this is the one command left besides those in the switch; the rest are
  // dropped.
  if (command == end_disguise) ToggleDisguise();
}
