#include "scenario/choice/replay.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "base/log/log.h"
#include "device/sound/direct_sound.h"
#include "menu/tree/menu_tree.h"
#include "menu/window/window_list.h"
#include "platform/gfx/scoped.h"
#include "platform/math/convert.h"
#include "scenario/choice/choice_window.h"
#include "scenario/choice/replay_state.h"
#include "scenario/message/fade.h"
#include "scenario/message/message_window.h"
#include "scenario/message/slot.h"
#include "scenario/picture/links.h"
#include "scenario/picture/scene_visuals.h"
#include "scenario/process/scene_access.h"
#include "scenario/process/scene_waits.h"
#include "scenario/process/wait_balloon.h"
#include "scenario/voice/scene_music.h"
#include "scenario/voice/scene_sounds.h"
#include "script/stack/scripts.h"
#include "script/state/scene_state.h"

namespace {

constexpr int silence = -10000;
constexpr double picture_step = 0.1;

/// A script that takes more than this waits for something that no replay will bring, such as a menu's answer.
constexpr int most_steps_between_pages = 100'000;

void EndWaitingPage() {
  if (!SceneWaits.page_waiting || !CurrentSlot().IsShown()) return;
  SceneWaits.page_waiting = false;
  EndTimedWaits();
  (SystemFlags.two_windows ? OtherSlot() : CurrentSlot()).line_counter = WindowSlot::no_page;
  if (!SystemFlags.two_windows) HideMessageWindows(true);
  FinishWaitBalloon();
  StopVoicesIfSkipped();
}

void FinishPictureAnimations() {
  if (Replay.effect_time < 0) return;
  for (int32_t steps = math::saturate(Replay.effect_time / picture_step); steps >= 0; --steps) {
    UpdateVisuals(picture_step);
  }
}

/// False when the script has failed or ended.
bool ReplayStep() {
  EndWaitingPage();
  SystemFlags.auto_mode = SystemFlags.skip_request = false;
  ResetWheelAccumulator();
  Replay.effect_time = 0;
  const bool stepped = RunScript();
  FinishPictureAnimations();
  return stepped && GetScriptDepth() > 0;
}

bool IsShortOfTarget() { return !Replay.fast_forward && SinceSavePoint.pages < Replay.target_pages; }

/// Of a loaded game, only the page at which it was saved enters the backlog.
void CommitPage() {
  if (CurrentSlot().line_counter < 1) return;
  const gfx::Scoped recording(SystemFlags.backlog_off, SystemFlags.backlog_off || IsShortOfTarget());
  GetMessageWindow().CommitToBacklog();
  if (!IsShortOfTarget()) ShowMessageWindowNow();
}

void RunSteps() {
  for (int steps_without_page = 0; Replay.fast_forward || IsShortOfTarget();) {
    const int32_t pages = SinceSavePoint.pages;
    const size_t screens = GameMenuList.size();
    if (!ReplayStep() || Replay.stop_requested) return;
    CommitPage();
    // A screen that the script opened waits for an answer that no replay brings: from here on the player gives it.
    if (GameMenuList.size() > screens) return;
    steps_without_page = SinceSavePoint.pages == pages ? steps_without_page + 1 : 0;
    if (steps_without_page == most_steps_between_pages) return LogPrintf("Script Loading Error. page(%d)", pages + 1);
  }
}

void RestartMusic() {
  if (ReplayedMusic.number == 0) return StopSceneMusic();
  MusicRestartForced = true;
  PlaySceneMusic(MusicRequest(ReplayedMusic));
}

void RestartLoopingSounds() {
  const std::vector<SceneSound> sounds = SceneSounds;
  StopSceneSounds();
  for (const SceneSound& sound : sounds) PlaySceneSound(sound.file, sound.name, sound.volume, true);
}

void RunSilently(const ReplayState& start) {
  const int volume_limit = DirectSound::GetVolumeLimit();
  DirectSound::SetVolumeLimit(silence);
  Replay = start;
  ReplayedMusic = {};
  RunSteps();
  Replay = {.next_choice = Replay.next_choice};
  DirectSound::SetVolumeLimit(volume_limit);  // First: a sound that is made in the silence stays silent.
  RestartMusic();
  RestartLoopingSounds();
}

bool CanFastForward() {
  return IsSceneInputFree() && !SystemFlags.fast_forward_forbidden && !IsBacklogOpen() && AllMenuWindowsSuspended() &&
         !IsChoiceWindowOpen() && !LinkChoice.active;
}

}  // namespace

bool ReplayAfterLoad() {
  if (!GetScriptStack()) return false;
  Replay = {};
  const int32_t target = std::exchange(SinceSavePoint.pages, 0);
  if (target > 0) RunSilently({.running = true, .target_pages = target});

  // What was answered after the saved page will be asked again, and the next replay must find the new answers.
  auto& choices = SinceSavePoint.choices;
  choices.resize(std::min(choices.size(), Replay.next_choice));
  return true;
}

bool FastForward() {
  if (!GetScriptStack() || !CanFastForward()) return false;
  RunSilently({.running = true, .fast_forward = true});
  return true;
}
