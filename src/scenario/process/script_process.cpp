#include "scenario/process/script_process.h"

#include <string>

#include "scenario/reset/reset_scenario.h"
#include "script/stack/scripts.h"
#include "script/state/scene_state.h"

namespace {

void RestartIfRequested() {
  if (!RestartRequested) return;
  ResetScenario();
  ExecScript(ScriptPath("start"), "restart");
}

}  // namespace

CScriptProcess::CScriptProcess() : CProcess(std::string(script_process_name)) {}

int CScriptProcess::Update(double /*step*/) {
  RunScript();
  RestartIfRequested();
  return 1;
}
