/*
 * Answers from the current state whether the reader can reach the scene. The second test adds the
 * script's own input switch to the first, so it is the stricter one.
 */
#include "scenario/process/scene_access.h"

#include "base/process/process_stack.h"
#include "device/movie/movie.h"
#include "scenario/hooks.h"
#include "script/stack/scripts.h"
#include "script/state/system_flags.h"

bool IsSceneFree() {
  return IsTopProcess(script_process_name) && !IsMoviePlaying() && !IsOverlayMenuOpenHook() &&
         !IsSaveLoadMenuOpenHook();
}

bool IsSceneInputFree() { return IsSceneFree() && !SystemFlags.message_input_off; }
