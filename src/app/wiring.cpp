#include "app/wiring.h"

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

}  // namespace

void WireFloors() {
  WireShell();
  WireScripts();
  WireSaves();
}

void WireDialogs() {}
