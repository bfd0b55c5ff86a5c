/*
 * Takes the running scene apart until a script can start afresh. ResetScenario waits for skinning,
 * releases the script, then clears windows, processes, effects, menus, flags and sound, and only
 * after that sets up a new script host through InitVariables. RestartScenario adds the jump into
 * the title script. ResetMessageWindows also serves alone, when another process comes on top of
 * the scene.
 */
#include "scenario/reset/reset_scenario.h"

#include "base/process/process_stack.h"
#include "device/graphics/resources/image_file_cache.h"
#include "device/mesh/skinning/skinning.h"
#include "device/movie/movie.h"
#include "device/sound/music/music.h"
#include "effect/list/effect_list.h"
#include "gamedata/script/game_reset.h"
#include "menu/tree/menu_tree.h"
#include "menu/window/cursor_timers.h"
#include "menu/window/window_list.h"
#include "scenario/backlog/font_cache.h"
#include "scenario/buttons/button_bar.h"
#include "scenario/choice/replay_state.h"
#include "scenario/hooks.h"
#include "scenario/message/message_window.h"
#include "scenario/message/slot.h"
#include "scenario/message/text/reveal.h"
#include "scenario/message/voice_list.h"
#include "scenario/picture/curtain.h"
#include "scenario/picture/draw_visuals.h"
#include "scenario/picture/links.h"
#include "scenario/picture/scene_visuals.h"
#include "scenario/process/reader_input.h"
#include "scenario/process/scene_access.h"
#include "scenario/process/scene_waits.h"
#include "scenario/process/wait_balloon.h"
#include "scenario/record/read_text.h"
#include "scenario/save/global_data.h"
#include "scenario/save/save_record.h"
#include "scenario/save/snapshot.h"
#include "scenario/skip/indicator.h"
#include "scenario/voice/scene_music.h"
#include "scenario/voice/scene_sounds.h"
#include "script/stack/scripts.h"
#include "script/state/scene_state.h"
#include "script/state/system_flags.h"
#include "script/variables/variables.h"

namespace {

void ResetPresentation() {
  ResetMessageWindows(true);
  ResetSnapshotState();
  GetMessageWindow().Clear();
  ResetTextReveal();
  EnterCursor = {};
}

void CloseMenus() {
  ActiveMenuWindow = nullptr;
  CloseAllGameMenus();
  ResetMenuCursorTimers();
  DestroyAllMenuWindows();
}

void ResetSceneState() {
  SceneBackgroundColour = argb::black;
  Curtain = {};
  SceneWaits = {};
  // A hold left over from the old scene would have nobody to release it, and would count against
  // the next script.
  SceneHoldCount = 0;
  SystemMenuAllowed = true;
  ResetSystemFlags();
  ResetButtonBarSlide();
  ResetReaderInput();
}

void StopAllSound() {
  StopMovie();
  MusicStop();
  StopAllVoices();
  StopSceneSounds();
}

void ForgetReplay() {
  ClearPageReadState();
  // This empties the script name in CurrentSave, which is why LoadGameData fills CurrentSave only
  // after the reset.
  ForgetSavePoint();
  SinceSavePoint = {};
  Replay = {};
  ReplayedMusic = {};
  MusicRestartForced = false;
}

}  // namespace

void InitVariables(bool reset) {
  InitScript();
  LocalVariables().clear();
  // The flags from the global save file are put back before "initialized" is called, so that
  // function already finds them. The answer is ignored, as a first run has no such file.
  LoadGlobalGameData();
  CollectScriptGarbage();
  if (reset) velmo::battle::port::reset_game();
  CallScriptFunction("initialized", {reset});
  CollectScriptGarbage();
}

void ResetMessageWindows(bool release_visuals) {
  // Without this step the visuals stay, as the script process wants when a battle covers the
  // scene.
  if (release_visuals) ReleaseVisual(std::nullopt);
  Links.clear();
  LinkChoice = {};
  SystemFlags.face_on_right = SystemFlags.two_windows = SystemFlags.upper_window = false;
  ResetWindowSlots();
  DestroyWindowButtons();
  DestroyIndicator();
  // Besides removing the balloon, this gives back its hold on the script.
  DestroyWaitBalloon();
  ClearFontCache();
  ClearFileCache();
}

void ResetScenario() {
  WaitForSkinning();
  // The script process tests this flag in each update, so if it stayed set the scenario would
  // restart again every frame.
  RestartRequested = false;
  CloseAllOverlayMenusHook();
  ReleaseScript();
  ResetPresentation();
  ReleaseAllProcesses();
  ClearAllEffects();
  velmo::battle::port::reset_game();
  CloseMenus();
  ResetSceneState();
  StopAllSound();
  InitVariables(true);
  ForgetReplay();
}

void RestartScenario() {
  ResetScenario();
  ExecScript(ScriptPath("start"), "restart");
}
