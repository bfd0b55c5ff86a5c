/*
 * Lists the script code's state for a FreshProcess: the host, the variables, the hooks and the
 * flags. The device's list follows on the same object.
 */
#include "script/support/fresh_state.h"

#include "device/support/fresh_state.h"
#include "script/host/lua_script.h"
#include "script/host/script_error.h"
#include "script/stack/scripts.h"
#include "script/state/scene_state.h"
#include "script/state/system_flags.h"
#include "script/variables/variables.h"

void KeepScriptFresh(FreshProcess& fresh) {
  fresh
      .reset([] {
        ReleaseScript();
        RestartScriptRun();
        // ReleaseScript leaves the global variables standing, so they are cleared separately.
        GlobalVariables().clear();
      })
      .keep(StartScriptProcessHook, BindUserDataHook, OpenScriptApiHook, ScriptErrorCount)
      .keep(SystemFlags, StrictWaitState, RealTimeClock, RestartRequested, MusicRestartForced, WheelAccumulator);
  KeepDeviceFresh(fresh);
}
