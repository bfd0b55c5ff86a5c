/*
 * Starts the whole program under different stored settings and checks what the start makes of
 * them. A test first fills the settings store or replaces a hook, because the start reads both,
 * and then runs the start through Play or Start. SafetyQuit ties several tests together: it is 1
 * while the game runs and 0 after a proper finish, so a 1 found at the next start tells of a
 * crash.
 */
#include <cstdlib>

#include "app/hooks.h"
#include "app/support/shell_test.h"
#include "base/settings/options.h"
#include "base/settings/volume.h"
#include "base/settings/window_color.h"
#include "device/cursor/cursor.h"
#include "device/input/input.h"
#include "platform/image/argb.h"

using platform::Answer;
using testing::ContainsRegex;
using testing::HasSubstr;

using Startup = ShellTest;

TEST_F(Startup, AFirstRunAsksOnceLogsItsHeaderAndEndsCleanly) {
  // In this zone daylight time begins on the second Sunday of March, so it is in force on 1 April.
  // The header is still expected to show the standard offset, -03:30.
  setenv("TZ", "NST3:30NDT,M3.2.0,M11.1.0", 1);
  host.answers = {Answer::Yes};
  Play("wait 2");
  EXPECT_EQ(host.asked.size(), 1);
  EXPECT_EQ(Stored("AutoUpdate"), 1);
  EXPECT_EQ(Stored("SafetyQuit"), 1);
  EXPECT_THAT(game.log(), HasSubstr("Time:          2024-04-01T09:30:00-03:30\r\n"));
  EXPECT_THAT(game.log(), ContainsRegex("^Product: +Vantoria Ver.*DirectSound.*Direct3D.*DirectInput"));
  EXPECT_TRUE(PadOpen);

  game.finish();
  EXPECT_EQ(Stored("SafetyQuit"), 0);
}

TEST_F(Startup, StoredSettingsApplyWithinTheirRanges) {
  for (const auto& [name, value] : {std::pair{"SoundVolume", 150},
                                    {"MusicVolume", 100},
                                    {"MasterVolume", 50},
                                    {"VoiceMute", 1},
                                    {"CursorSpeed", 0},
                                    {"PadEnable", 0},
                                    {"ScreenWidth", -5},
                                    {"WndColor", int32_t(0x80FF0000)}}) {
    Store(name, value);
  }
  Play("wait 1");
  // A value above the range is not cut to its upper end: 150 becomes 95.
  EXPECT_EQ(SoundVolume, 95);
  // Effects at 95% of a 50% master have a gain of 0.475, which costs 1073 hundredths of a decibel
  // at about ten decibels per halving. Music is scaled linearly instead: 100% of 50% gives 5000.
  EXPECT_EQ(GetEffectsLevel(), 10000 - 1073);
  EXPECT_EQ(GetMusicLevel(), 5000);
  EXPECT_EQ(GetVoiceLevel(), 0);
  EXPECT_EQ(CursorSpeed, 1);
  EXPECT_FALSE(PadOpen);
  EXPECT_EQ(game.picture().size(), (math::Size{1024, 576}));
  // The top byte 0x80 is the opacity, 128, and pure red has hue 0 with full saturation and value.
  EXPECT_EQ(WndColorHSV, (WindowColor{0, 255, 255, 128}));
  EXPECT_EQ(HsvToArgb({210, 255, 255, 200}), 0xC8007FFF);
}

TEST_F(Startup, AChosenPadThatIsGoneGivesWayToTheFirstOne) {
  Store("PadState", 1);
  // The stored identity counts for more than PadState: no pad with id 9 is there, so index 0 is
  // taken.
  WriteRegistryValue(RegistryHive::Product, main_section, "PadIdentity",
                     platform::Setting::binary(platform::JoystickId{9}));
  Play("wait 1");
  EXPECT_THAT(game.log(), ContainsRegex("SetPadDevice: .*XInput user index: 0"));
}

TEST_F(Startup, ASecondInstanceEndsEarlyAndLeavesTheMarkerSet) {
  window.another_instance_runs = true;
  EXPECT_FALSE(Start());
  game.finish();
  // The marker belongs to the instance that still runs. Clearing it here would hide a later crash
  // of that one.
  EXPECT_EQ(Stored("SafetyQuit"), 1);
}

TEST_F(Startup, ACrashInTheBackgroundTurnsPausingOnBeforeTheNotice) {
  Store("SafetyQuit", 1);
  Store("SafetyPause", 1);
  // True from the hook ends the start, before even the log's header is written; false lets the
  // game go on.
  DialogHooks.ShowUncleanExitNotice = [] { return true; };
  EXPECT_FALSE(Start());
  EXPECT_EQ(Stored("PauseInactive"), 1);
  EXPECT_EQ(game.log(), "");
}

TEST_F(Startup, PausingStaysOnAfterACrashInTheBackgroundThoughTheSettingsLostIt) {
  Store("SafetyQuit", 1);
  Store("SafetyPause", 1);
  DialogHooks.ShowUncleanExitNotice = [] {
    // As the notice's button that starts the game.
    Store("SafetyQuit", 0);
    DeleteRegistryValue(RegistryHive::Product, main_section, "PauseInactive");
    return false;
  };
  Play("wait 1");
  EXPECT_EQ(PauseInactive, 1);
}

TEST_F(GameTest, TheSampleCursorIsDrawnAtThePointerWithoutAHardwareCursor) {
  WriteRegistryDword(0, main_section, "HWCursor");
  Play("move 100 200");
  ReleaseAllProcesses();
  SetCursorState(cursor_state::normal);
  Play("wait 1");
  // The point lies 4 right of and 7 below the pointer, inside the drawn cursor.
  EXPECT_GT(argb::red(game.picture().at(104, 207)), 200) << "brass";
  EXPECT_EQ(game.host().window().pointer_shape.kind, platform::PointerShape::Hidden);
}
