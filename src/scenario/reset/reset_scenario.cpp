#include "scenario/reset/reset_scenario.h"

#include "base/process/process_stack.h"
#include "device/movie/movie.h"
#include "device/sound/music/music.h"
#include "effect/list/effect_list.h"
#include "gamedata/script/game_reset.h"
#include "script/stack/scripts.h"
#include "script/state/scene_state.h"
#include "script/state/system_flags.h"
#include "script/variables/variables.h"

void InitVariables(bool reset) {
  InitScript();
  LocalVariables().clear();
  LoadGlobalGameDataHook();
  CollectScriptGarbage();
  if (reset) velmo::battle::port::reset_game();
  CallScriptFunction("initialized", {reset});
  CollectScriptGarbage();
}

void ResetScenario() {
  RestartRequested = false;
  ReleaseScript();
  ReleaseAllProcesses();
  ClearAllEffects();
  velmo::battle::port::reset_game();
  ResetSystemFlags();
  ResetWheelAccumulator();
  StopMovie();
  MusicStop();
  InitVariables(true);
}
