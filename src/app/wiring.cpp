#include "app/wiring.h"

#include "app/dialogs/launcher/launcher.h"
#include "app/dialogs/settings/settings_dialog.h"
#include "app/dialogs/support.h"
#include "app/dialogs/variable_viewer.h"
#include "app/disguise/boss_key.h"
#include "app/frame/frame_step.h"
#include "app/hooks.h"
#include "app/window/screen_mode.h"
#include "base/screen/frame_control.h"
#include "bindings/script_api.h"
#include "frontend/flows/save_load.h"
#include "gamedata/script/user_data_global.h"
#include "scenario/hooks.h"
#include "scenario/process/script_process.h"
#include "script/stack/scripts.h"

namespace {

void WireShell() {
  FrameStepHook = FrameStep;
  ChangeScreenModeHook = ChangeScreenMode;
}

void WireScripts() {
  OpenScriptApiHook = OpenScriptApi;
  BindUserDataHook = BindUserDataFunction;
  StartScriptProcessHook = [] { StartProcess<CScriptProcess>(); };
}

void WireSaves() {
  WindowButtonHooks.OnSaveLoadCommand = [](uint32_t command, int mode) {
    OnSaveLoadCommand(command, static_cast<SlotMode>(mode));
  };
}

void WireDisguise() {
  DisguiseHooks.IsDisguiseAllowed = IsDisguiseAllowed;
  DisguiseHooks.StartDisguise = StartDisguise;
  DisguiseHooks.KeepsWindowHidden = [] { return ActiveDisguise() && ActiveDisguise()->KeepsWindowHidden(); };
  DisguiseHooks.OnMessage = [](const platform::Message& message) { return ActiveDisguise()->OnMessage(message); };
  DisguiseHooks.ConfirmQuit = [] {
    return ActiveDisguise()->ConfirmQuit() ? CloseAnswer::QuitNow : CloseAnswer::Refused;
  };
  DisguiseHooks.Present = [] { return ActiveDisguise()->Present(); };
  DisguiseHooks.Remove = RemoveDisguise;
}

}  // namespace

void WireFloors() {
  WireShell();
  WireScripts();
  WireSaves();
}

void WireDialogs() {
  DialogHooks.ShowUncleanExitNotice = [] { return !ShowUncleanExitNotice(); };
  DialogHooks.ShowLauncher = [] { return !ShowLauncher(); };
  DialogHooks.ShowSettings = OpenSettingsDialog;
  DialogHooks.SendSupportMail = SendSupportMail;
  OpenVariableViewerHook = OpenVariableViewer;
  RefreshVariableViewerHook = RefreshVariableViewer;
  IsVariableViewerActiveHook = IsVariableViewerActive;
  WireDisguise();
}
