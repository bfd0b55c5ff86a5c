/*
 * Connects modules that know each other only through hooks, by storing functions in them.
 * `WireFloors` fills those of the shell, scripts, saves, front end and battle; `WireDialogs` fills
 * those of the dialogs, the variable viewer and the disguise. No hook is set twice here, so the
 * groups may run in any order, but a hook has to be filled before something calls it.
 */
#include "app/wiring.h"

#include "app/dialogs/launcher/launcher.h"
#include "app/dialogs/settings/settings_dialog.h"
#include "app/dialogs/support.h"
#include "app/dialogs/variable_viewer.h"
#include "app/disguise/boss_key.h"
#include "app/frame/frame_step.h"
#include "app/hooks.h"
#include "app/online/screenshot_dialog.h"
#include "app/online/update_check.h"
#include "app/window/screen_mode.h"
#include "base/screen/frame_control.h"
#include "battle/command/views/views.h"
#include "battle/hud/recovery_preview.h"
#include "battle/port/port.h"
#include "battle/rules/streams.h"
#include "battle/staging/tables.h"
#include "bindings/hooks.h"
#include "bindings/script_api.h"
#include "camp/queries/running_battle.h"
#include "frontend/flows/restart_quit.h"
#include "frontend/flows/save_load.h"
#include "frontend/overlay/overlay_stack.h"
#include "frontend/saves/save_screen.h"
#include "frontend/system/system_menu.h"
#include "frontend/title/extras_flags.h"
#include "gamedata/rules/active_table.h"
#include "gamedata/script/game_reset.h"
#include "gamedata/script/user_data_global.h"
#include "gamedata/tables/owners.h"
#include "scenario/hooks.h"
#include "scenario/process/script_process.h"
#include "scenario/save/snapshot.h"
#include "script/stack/scripts.h"

namespace {

// `ChangeScreenMode` is reached through a hook, so code that includes only the hook can switch
// modes without depending on the window code.
void WireShell() {
  FrameStepHook = FrameStep;
  ChangeScreenModeHook = ChangeScreenMode;
}

void WireScripts() {
  OpenScriptApiHook = OpenScriptApi;
  BindUserDataHook = BindUserDataFunction;
  StartScriptProcessHook = [] { StartProcess<CScriptProcess>(); };
}

// The window buttons and the script bindings get separate hooks to the same two menus. A button
// always opens the save menu with `false`, whereas the binding takes `OpenSaveMenu` itself and
// leaves the argument to its caller.
void WireSaves() {
  WindowButtonHooks.OnSaveLoadCommand = [](uint32_t command, int mode) {
    // The hook passes the mode as a plain `int`, so callers must pass a value that is valid as a
    // `SlotMode`.
    OnSaveLoadCommand(command, static_cast<SlotMode>(mode));
  };
  WindowButtonHooks.OpenSaveMenu = [] { OpenSaveMenu(false); };
  WindowButtonHooks.OpenLoadMenu = [] { OpenLoadMenu(); };
  bindings::OpenSaveMenuHook = OpenSaveMenu;
  bindings::OpenLoadMenuHook = OpenLoadMenu;
}

// Several functions go into more than one place: `CanOpenSystemMenu` and `ToggleSystemMenu` serve
// both the front end and the window buttons, and `IsSaveLoadMenuOpen` has two hooks. Replace such
// a function in all its places, or the callers will disagree. `UpdateMenuState` calls the
// `FrontEndHooks` queries without testing them first.
void WireFrontEnd() {
  FrontEndHooks.RestartFlow = RestartFlow;
  FrontEndHooks.QuitFlow = QuitFlow;
  FrontEndHooks.CanOpenSystemMenu = CanOpenSystemMenu;
  FrontEndHooks.ToggleSystemMenu = ToggleSystemMenu;
  FrontEndHooks.IsMessageBoxOpen = IsMessageBoxOpen;
  FrontEndHooks.IsEndMessageBoxOpen = IsEndMessageBoxOpen;
  FrontEndHooks.IsSaveLoadMenuOpen = IsSaveLoadMenuOpen;
  IsOverlayMenuOpenHook = IsOverlayMenuOpen;
  IsSaveLoadMenuOpenHook = IsSaveLoadMenuOpen;
  CloseAllOverlayMenusHook = CloseAllOverlayMenus;
  WindowButtonHooks.CanOpenSystemMenu = CanOpenSystemMenu;
  WindowButtonHooks.ToggleSystemMenu = ToggleSystemMenu;
  WindowButtonHooks.CloseOverlayMenus = [] { return CloseOverlayMenus(0); };
  bindings::SetMeFlagHook = SetMeFlag;
}

// `KeepsWindowHidden` may be asked at any time and answers false when there is no disguise.
// `OnMessage`, `ConfirmQuit` and `Present` use `ActiveDisguise()` unchecked, so they may be called
// only while a disguise exists.
void WireDisguise() {
  DisguiseHooks.IsDisguiseAllowed = IsDisguiseAllowed;
  DisguiseHooks.StartDisguise = StartDisguise;
  DisguiseHooks.KeepsWindowHidden = [] { return ActiveDisguise() && ActiveDisguise()->KeepsWindowHidden(); };
  DisguiseHooks.OnMessage = [](const platform::Message& message) { return ActiveDisguise()->OnMessage(message); };
  DisguiseHooks.ConfirmQuit = [] {
    // The yes or no of the disguise becomes one of two answers, so no other `CloseAnswer` comes
    // from here.
    return ActiveDisguise()->ConfirmQuit() ? CloseAnswer::QuitNow : CloseAnswer::Refused;
  };
  DisguiseHooks.Present = [] { return ActiveDisguise()->Present(); };
  DisguiseHooks.Remove = RemoveDisguise;
}

void WireBattle() {
  gamedata::RunningBattleHook = gamedata::port_battle;
  velmo::battle::port::TerminateBattleHook = velmo::battle::port::terminate_quietly;
  // The hook asks the opposite of `shown_or_absent`, so a battle that is absent does not count as
  // unready.
  IsBattleUnreadyHook = [] { return !velmo::battle::port::shown_or_absent(); };
  // Belongs to `DialogHooks` but is filled here, so it is available even when `WireDialogs` is not
  // called.
  DialogHooks.IsBattleRunning = [] { return velmo::battle::port::find_battle() != nullptr; };
  velmo::LoadStagingTablesHook = velmo::battle::load_staging_tables;
  velmo::UnloadStagingTablesHook = velmo::battle::unload_staging_tables;
  velmo::ResetActiveRulesHook = velmo::battle::activeinf::reset_rule_streams;
  velmo::battle::unit::HeldHotspotsHook = velmo::battle::phase::manual::held_hotspots;
}

}  // namespace

void WireFloors() {
  WireShell();
  WireScripts();
  WireSaves();
  WireFrontEnd();
  WireBattle();
}

void WireDialogs() {
  // This hook and the next have the opposite sense of the functions they call: a true from
  // `ShowLauncher` reaches the caller as false. The remaining functions are stored as they are.
  DialogHooks.ShowUncleanExitNotice = [] { return !ShowUncleanExitNotice(); };
  DialogHooks.ShowLauncher = [] { return !ShowLauncher(); };
  DialogHooks.ShowSettings = OpenSettingsDialog;
  DialogHooks.SendSupportMail = SendSupportMail;
  DialogHooks.CheckForUpdate = CheckForUpdate;
  DialogHooks.PostScreenshot = ShowPostScreenshotDialog;
  OpenVariableViewerHook = OpenVariableViewer;
  RefreshVariableViewerHook = RefreshVariableViewer;
  IsVariableViewerActiveHook = IsVariableViewerActive;
  WireDisguise();
}
