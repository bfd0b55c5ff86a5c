#include "scenario/process/script_process.h"

#include <optional>
#include <string>
#include <utility>

#include "base/process/process_stack.h"
#include "base/screen/frame_control.h"
#include "base/screen/screen.h"
#include "base/screen/typed_keys.h"
#include "device/graphics/drawing.h"
#include "effect/light/light.h"
#include "effect/list/effect_list.h"
#include "effect/particle/billboard_camera.h"
#include "platform/gfx/scoped.h"
#include "scenario/hooks.h"
#include "scenario/message/frame.h"
#include "scenario/picture/draw_visuals.h"
#include "scenario/picture/scene_visuals.h"
#include "scenario/process/link_choice.h"
#include "scenario/process/reader_input.h"
#include "scenario/process/scene_waits.h"
#include "scenario/record/read_text.h"
#include "scenario/reset/reset_scenario.h"
#include "scenario/save/loading.h"
#include "scenario/save/snapshot.h"
#include "scenario/skip/indicator.h"
#include "script/stack/scripts.h"
#include "script/state/scene_state.h"

namespace {

void UpdateSceneEffects(double step) {
  UpdateBillboardCamera();
  ApplyEffectLights();
  const gfx::Scoped mask(globalUpdateMask, script_effect_mask);
  UpdateAllEffects(step);
}

/// A scene may play over something else, such as a battle, which goes on meanwhile.
void UpdateProcessBelow(double step) {
  CProcess* below = FindProcessBelowScene(&CProcess::updates);
  if (!below || below->IsBusy()) return;
  const CProcess::CallScope scope(*below);
  below->Update(step);
}

void AttendToReader(double step, bool locked) {
  if (Windowed && MatchTypedWord("checkvar")) OpenVariableViewerHook();
  if (NeedsIndicator()) {
    LoadMessageFrame();
    CreateIndicator();
  }
  UpdateProcessBelow(step);
  SendPadAsLinkKeys(step);
  HandleReaderInput(step, locked);
}

void StepScript() {
  SaveReadTextIfNew();
  RefreshVariableViewerHook();
  RunScript();
}

/// The message window is reset once for each process that comes on top, and once when none is left: the title's
/// script goes on running beneath the title, and keeps what it shows there.
void GiveWayToNewScene() {
  constexpr uint64_t empty_stack = 0;  // No process has this serial.
  static std::optional<uint64_t> given_way_to;
  const std::string top = TopProcessName();
  if (top == script_process_name || top == system_menu_process_name) {
    given_way_to.reset();
    return;
  }
  const CProcess* process = GetTopProcess();
  const uint64_t serial = process ? process->serial : empty_stack;
  if (std::exchange(given_way_to, serial) == serial) return;
  ResetMessageWindows(top != "Battle");
  WaitForControlsRelease();
}

}  // namespace

CScriptProcess::CScriptProcess() : CProcess(std::string(script_process_name)) {}

int CScriptProcess::Update(double step) {
  const bool locked = StepInputLocks(step);
  UpdateSceneEffects(step);
  if (!DialogMode && !IsVariableViewerActiveHook()) AttendToReader(step, locked);
  if (StepSceneWaits(step)) StepScript();
  LoadIfRequested();

  UpdateVisuals(step);
  D3D_SetRenderTarget(nullptr);
  UpdateSnapshotState();
  GiveWayToNewScene();
  if (RestartRequested) RestartScenario();
  return 1;
}
