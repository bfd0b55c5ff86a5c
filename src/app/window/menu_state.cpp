/*
 * Greys and ticks the entries of a popup menu to match what the game permits at the moment.
 * `UpdateMenuState` takes the disguise path or the game path to set what is enabled, then
 * withholds the screen switch if a movie needs it, and sets the check marks last. Nothing is kept
 * between calls: the answers are read anew from hooks, flags and settings.
 */
#include "app/hooks.h"
#include "app/window/main_menu.h"
#include "base/screen/frame_control.h"
#include "base/screen/screen.h"
#include "base/screen/window_messages.h"
#include "base/settings/options.h"
#include "device/movie/movie.h"
#include "platform/image/image_file.h"
#include "scenario/backlog/backlog.h"
#include "scenario/save/menu_entries.h"
#include "scenario/save/slot_table.h"
#include "scenario/skip/reading_modes.h"
#include "script/state/system_flags.h"

using platform::ImageFileFormat;
using platform::Menu;
using namespace command_id;

namespace {

constexpr size_t load_submenu_position = 0;
constexpr size_t save_submenu_position = 1;

void EnableAll(Menu& popup, bool enabled) {
  for (platform::MenuItem& item : popup.items) item.enabled = enabled;
}

// Switches the whole popup off, but enables the three remaining commands on the window's menu bar,
// which is null in full screen until the bar is shown.
void EnableForDisguise(Menu& popup) {
  EnableAll(popup, false);
  Menu* bar = platform::host().window().menu();
  if (!bar) return;
  for (const uint32_t command : {command_id::exit, disguise, end_disguise}) bar->enable(command, true);
}

// The two submenus are reached by position, so they must stay the first two items. An open save or
// load menu blocks loading and saving but not the return to the title, and only the end message
// box blocks exit.
void EnableFileEntries(Menu& file_menu) {
  const bool box_open = FrontEndHooks.IsMessageBoxOpen();
  const bool busy = box_open || FrontEndHooks.IsSaveLoadMenuOpen();
  const bool can_load = !busy && SystemFlags.load_allowed;
  const bool can_save = !busy && SystemFlags.save_allowed;
  file_menu.items[load_submenu_position].enabled = can_load;
  file_menu.items[save_submenu_position].enabled = can_save;
  file_menu.enable(quick_load, can_load && IsSlotUsed(quick_slot));
  file_menu.enable(quick_save, can_save);
  file_menu.enable(return_to_title, !box_open && SystemFlags.title_allowed);
  file_menu.enable(command_id::exit, !FrontEndHooks.IsEndMessageBoxOpen());
}

void EnableForGame(Menu& popup) {
  // Entries without a rule below stay enabled, so this has to come first.
  EnableAll(popup, true);
  // Without this test, the first two items of some other popup would be taken for the load and
  // save submenus.
  if (popup.holder_of(quick_load) == &popup) EnableFileEntries(popup);
  const bool box_open = FrontEndHooks.IsMessageBoxOpen();
  popup.enable(backlog, !box_open && CanOpenBacklog());
  popup.enable(system_menu, !box_open && FrontEndHooks.CanOpenSystemMenu());
  popup.enable(settings, !box_open);
  popup.enable(auto_mode, CanAutoMode());
  popup.enable(skip_mode, CanSkipMode());
  popup.enable(disguise, DisguiseHooks.IsDisguiseAllowed());
  UpdateSaveMenuItems(&popup);
  popup.enable(post_screenshot, ConnectNetwork && SystemFlags.posting_allowed);
}

void SetCheckMarks(Menu& popup) {
  const auto format = static_cast<ImageFileFormat>(CaptureFormat);
  popup.check(toggle_screen_mode, !Windowed);
  popup.check(skip_mode, SystemFlags.skip_running);
  popup.check(auto_mode, SystemFlags.auto_mode);
  popup.check(disguise, DisguiseActive);
  popup.check(capture_as_jpeg, format == ImageFileFormat::Jpeg);
  popup.check(capture_as_png, format == ImageFileFormat::Png);
  popup.check(capture_as_bmp, format == ImageFileFormat::Bmp);
}

}  // namespace

void UpdateMenuState(Menu& popup) {
  DisguiseActive ? EnableForDisguise(popup) : EnableForGame(popup);
  // Has to follow `EnableForGame`, which enables every entry of the popup.
  if (IsMoviePlaying() && !Windowed) popup.enable(toggle_screen_mode, false);
  SetCheckMarks(popup);
}
