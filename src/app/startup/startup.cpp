/*
 * Starts the game in a fixed chain of steps and takes it down again. StartGame runs from the log
 * and the crash notice through archives, graphics adapter, settings, update check and launcher to
 * the window, the devices and the first script. The Pass functions return true to go on and false
 * when the program is to end, and the first false stops the chain. ShutDownGame must therefore
 * cope with a start that got just part of the way.
 */
#include "app/startup/startup.h"

#include <cstdio>

#include "app/disguise/memo.h"
#include "app/frame/frame_rate.h"
#include "app/hooks.h"
#include "app/startup/crash_markers.h"
#include "app/startup/devices.h"
#include "app/startup/display_settings.h"
#include "app/startup/log_header.h"
#include "app/window/main_window.h"
#include "base/archive/archives.h"
#include "base/files/resource_path.h"
#include "base/log/log.h"
#include "base/process/process_stack.h"
#include "base/screen/frame_control.h"
#include "base/screen/screen.h"
#include "base/screen/window_messages.h"
#include "base/settings/options.h"
#include "base/settings/volume.h"
#include "base/system/product.h"
#include "base/system/system_information.h"
#include "camp/frame/camp_game.h"
#include "camp/units/unit_preview.h"
#include "device/cursor/cursor.h"
#include "device/cursor/cursor_glide.h"
#include "device/cursor/cursor_table.h"
#include "device/font/font.h"
#include "device/font/rasteriser.h"
#include "device/graphics/application.h"
#include "device/input/input.h"
#include "device/movie/movie.h"
#include "device/sound/cache/playback.h"
#include "device/sound/direct_sound.h"
#include "device/sound/music/music.h"
#include "frontend/flows/restart_quit.h"
#include "gamedata/player/user_dat.h"
#include "menu/balloon/balloon.h"
#include "menu/frame/metrics.h"
#include "menu/frame/window_frames.h"
#include "menu/menu2/widget/widgets.h"
#include "menu/tree/menu_tree.h"
#include "menu/window/window_list.h"
#include "platform/host/host.h"
#include "platform/text/sjis.h"
#include "scenario/message/message_font.h"
#include "scenario/reset/reset_scenario.h"
#include "scenario/save/slot_table.h"
#include "scenario/voice/voice_player.h"
#include "scenario/voice/voice_settings.h"
#include "script/stack/scripts.h"
#include "vlib/random/random.h"

using platform::host;

namespace {

/// What a run keeps from its first use on: the log that its first line empties, the generators of chance, the script
/// host's "init" and the slot table read from the save folder. A game that starts in the process of another, as tests
/// start them, meets none of the other's.
void BeginRun() {
  // The log is emptied before any other step can write to it.
  RestartLog();
  velmo::restart_run_randoms();
  RestartScriptRun();
  ForgetSaveSlotTable();
}

/// The last run ended uncleanly while it kept running in an inactive window: it pauses when inactive from then on.
bool CrashedWhileRunningInactive() { return IsSafetyQuitSet() && IsSafetyPauseSet(); }

// Without the marker there is nothing to show. Otherwise PauseInactive is switched on and stored
// before the notice opens, so the notice already meets the new value. The hook returns true when
// the program is to end, hence the negation.
bool PassUncleanExitNotice(bool crashed_while_inactive) {
  if (!IsSafetyQuitSet()) return true;
  if (crashed_while_inactive) {
    PauseInactive = 1;
    WriteRegistryDword(PauseInactive, main_section, "PauseInactive");
  }
  return !DialogHooks.ShowUncleanExitNotice();
}

void OpenFiles() {
  // The archives are mounted first, so the steps after this one can read from them. The notice of
  // an unclean exit comes earlier and cannot count on them.
  MountArchives(GetResourcePath(ResourceKey::Program, "*.pak"));
  GetSystemInformation();
  LogStartupHeader();
}

bool FindGraphics() {
  // The message goes to stderr and the start ends here, before any window is created.
  if (D3DApplication::Create(host().display())) return true;
  std::fputs("The game needs OpenGL 3.3, which this system does not offer.\n", stderr);
  return false;
}

void LoadSettings(bool crashed_while_inactive) {
  // This overwrites the options in memory, including a PauseInactive set before the notice.
  LoadOptions();
  // The settings read afresh, and the registry may not have kept the value written before the notice.
  if (crashed_while_inactive) PauseInactive = 1;
  velmo::sound::set_gains(GetEffectsLevel(), GetVoiceLevel());
  LoadCursorTable();
}

bool AskToConnect() {
  return platform::Answer::Yes == host().ask({.text = "起動時にインターネットで最新の情報を受け取ることが出来ます。\r\n"
                                                      "インターネットに接続するように設定しますか？"_sjis,
                                              .caption = "確認"_sjis,
                                              .icon = platform::BoxIcon::Information,
                                              .buttons = platform::yes_no_buttons()});
}

// The player is asked once: as soon as "ConnectNetwork" is stored, the question does not come
// again. A missing "AutoUpdate" takes over that answer, so a first "no" stores 0 for both. The
// check itself runs when both are on, and a true result from it ends this start.
bool PassUpdateCheck() {
  if (!RegistryValueExists(main_section, "ConnectNetwork")) {
    ConnectNetwork = AskToConnect();
    WriteRegistryDword(ConnectNetwork, main_section, "ConnectNetwork");
  }
  if (!RegistryValueExists(main_section, "AutoUpdate")) {
    AutoUpdate = ConnectNetwork;
    WriteRegistryDword(AutoUpdate, main_section, "AutoUpdate");
  }
  return !(ConnectNetwork && AutoUpdate && DialogHooks.CheckForUpdate());
}

bool PassLauncher() {
  // The display settings are loaded after the launcher closes, so that they include what the
  // player changed there and the size it left in LauncherScreenSize.
  if (DialogHooks.ShowLauncher()) return false;
  LoadDisplaySettings();
  LoadMessageFont();
  return true;
}

bool OpenWindowAndDevices() {
  // Set before the window exists, so that a crash while a window or device is being opened also
  // counts as an unclean end.
  SetSafetyQuit(true);
  if (!CreateMainWindow()) return false;
  StartSound();
  if (!StartGraphics()) return false;
  // Set once graphics work. QuitNow reads it before it shows a hidden window to save its place.
  MainWindowReady = true;
  StartInput();
  return GDIPLUS::Initialize();
}

// Needs the graphics device and the fonts, so it follows OpenWindowAndDevices. Frames, menu font,
// cursor, variables and voice settings are in place before the script "start" runs from its label
// "top", since that script may use them at once.
void StartScripts() {
  LoadMenuWindowFrames(GetResourcePath(ResourceKey::Picture, "frame.png"));
  DefaultMenuWindowFont = InitLogFont(FontFamily::Gothic, {.height = MessageFontHeight, .bold = true}).log_font;
  CursorState = cursor_state::hidden;
  InitVariables(true);
  ReadVoiceSettings();
  LastVoiceLevel = GetVoiceLevel();
  ExecScript(ScriptPath("start"), "top");
}

/// The windows go first, so that no owner hears of it.
void ReleaseMenus() {
  ClearMenuWindowList();
  CloseAllGameMenusAndInfo();
  menu2::GetWidgets().CancelBalloon();
  CBalloon::ClearAll();
  MenuWindowDefaultFrames = {};
  ResetMenuWindowMetrics();
  menu2::ResetFrameMetrics();
}

}  // namespace

bool StartGame() {
  BeginRun();
  // Must precede the launcher and the display settings, which deal with the size of the desktop.
  DesktopSize = Monitors().front().size();
  SetFileSystemRoot(fmt::sprintf("%s\\%s", maker_name, product_name));
  LoadProgramIcon();
  // Asked before the notice, whose start button clears the marker of the unclean exit.
  const bool crashed_while_inactive = CrashedWhileRunningInactive();
  if (!PassUncleanExitNotice(crashed_while_inactive)) return false;
  OpenFiles();
  // D3DApp is needed from here on: the display settings ask it for modes and formats.
  if (!FindGraphics()) return false;
  LoadSettings(crashed_while_inactive);
  if (!PassUpdateCheck() || !PassLauncher() || !OpenWindowAndDevices()) return false;
  StartScripts();
  // Until this is set, Paint draws nothing, so a paint message during the start cannot run a
  // frame.
  MainLoopStarted = true;
  return true;
}

// Runs after a complete start and after one that stopped early, which is why the scenario is reset
// just when D3DApp exists. The window's procedure is taken away first, so that messages caused by
// the steps below no longer reach MainWindowProc.
void ShutDownGame() {
  MainWindow().set_procedure({});
  if (DisguiseActive) DisguiseHooks.Remove();
  ForgetUnsavedMemo();
  if (D3DApp) ResetScenario();
  ReleaseAllProcesses();
  ReleaseScript();
  velmo::reset_user_data();
  SaveLastVoices();
  ShuttingDown = true;
  StopMovie();
  ForgetQuitFlow();
  ReleaseMenus();
  UnitPreview_EndLoader();
  EndCampGame();
  // Cursor images and fonts are released while the graphics application still exists; it is
  // destroyed a few steps later.
  ReleaseCursorImages();
  ResetCursorGlide();
  ReleaseFrameRateFont();
  D3DFont::ReleaseAll();
  GDIPLUS::Shutdown();
  DIApplication::Destroy();
  D3DApplication::Destroy();
  DestroyMusicWindow();
  DirectSound::Destroy();
  // Last, so that the archives stay open while the steps above let go of what they loaded.
  CloseArchives();
}
