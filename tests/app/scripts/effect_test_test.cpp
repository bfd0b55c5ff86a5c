/*
 * Stages walks and camera moves from Lua in a copy of the sample game and checks the pictures, the
 * log and the script variable Result. Each test writes its own "start" script, plays until that
 * script prints a marker, and then looks at the screen at chosen moments. The script idles while
 * the effect test runs; in the first two tests Escape or a right click ends it with Result 1.
 */
#include <filesystem>

#include "app/support/game_test.h"
#include "device/support/pictures.h"
#include "field/support/yard.h"
#include "platform/files/drives.h"
#include "script/stack/scripts.h"
#include "script/variables/variables.h"

using testing::HasSubstr;
using testing::Not;

namespace {

/// The game with the sample's scripts and a "start" of the test's own, in the yard.
class EffectTestScene : public GameTest {
 protected:
  EffectTestScene() {
    namespace fs = std::filesystem;
    // The sample is found from the test program: /build/bin/tests leads to /build/game.
    const fs::path sample = platform::program_file().parent_path().parent_path() / "game";
    for (const fs::path& entry : fs::directory_iterator(sample)) {
      const fs::path name = entry.filename();
      if (name == "script" || name == "sprite" || name == "mesh") {
        // These folders are real copies because the tests put their own files among the sample's.
        // Written through a link, "start" would replace the sample's own script. The rest is just
        // read and can be linked.
        fs::copy(entry, folder.program() / name, fs::copy_options::recursive);
      } else {
        fs::create_symlink(entry, folder.program() / name);
      }
    }
    UseOwnInstallation();
    WriteYard(folder);
  }

  // Adds the line that each scene script begins with, so a test supplies the labels alone.
  void WriteStart(std::string_view labels) const {
    folder.write(ScriptPath("start"), std::string("local labels = scene() ").append(labels));
  }
};

TEST_F(EffectTestScene, AScriptStagesAWalkAndASweepAndEscapeGivesTheResult) {
  // The player's track and the camera's are written separately but aim at the same place, 3.8, 0,
  // 6.6, so that the walker ends up in view.
  WriteStart(R"(
    function labels.top()
      print("effect test " .. tostring(EFFTEST_Create("yard", "walker")))
      SCD_Begin(TAG_Player)
      SCD_SetPos(0.5, 3, "t_sin", 3.8, 0, 6.6)
      SCD_SetAngle(0.5, 0.5, "t_lerp", 0.56, 0, 0)
      SCD_End(4)
      SCD_Begin(TAG_Camera)
      SCD_SetCameraAt(0, 4, "t_cos", 3.8, 0, 6.6)
      SCD_SetCameraAngle(0, 4, "t_lerp", -1.2, 0.45, 0)
      SCD_SetCameraZoom(0, 4, "t_lerp", 45)
      SCD_End(4.5)
      EFFTEST_Begin()
      idle()
      print("back with Result " .. GetVar("Result"))
    end)");
  Play("until effect test true\nwait 90");
  const platform::Image walking = game.picture();
  SaveShot(walking, "effect-test-walk");
  EXPECT_TRUE(RegionHas(walking, walking.bounds(), yard::lawn, 40));
  EXPECT_TRUE(RegionHas(walking, walking.bounds(), yard::stone, 40));

  // With the 90 frames before, this makes 270; at sixty frames a second that is 4.5 seconds, the
  // end of the camera's track.
  Play("wait 180");
  const platform::Image arrived = game.picture();
  SaveShot(arrived, "effect-test-arrived");
  // Either side of the figure will do, as the angle to the camera decides which one is seen.
  EXPECT_TRUE(RegionHas(arrived, arrived.bounds(), yard::back) || RegionHas(arrived, arrived.bounds(), yard::front));

  // Half behind the pillar; then the tester walks it out to the right.
  Play("down Right\nwait 40\nup Right\nwait 2");
  const platform::Image walked = game.picture();
  SaveShot(walked, "effect-test-tester");

  Play("key Escape\nwait 5");
  EXPECT_EQ(GetVar("Result"), 1);
  EXPECT_THAT(folder.log(), HasSubstr("back with Result 1"));
}

TEST_F(EffectTestScene, TheWalkerCrossesTheSampleGardenWhileTheCameraCircles) {
  // The raw string passes both backslashes on, and Lua reads them as one. Walker and camera target
  // share curve, times and end point, so the camera stays on the walker while it turns.
  WriteStart(R"(
    function labels.top()
      print("garden " .. tostring(EFFTEST_Create("map\\garden", "walker")))
      OBJ_SetPos(TAG_Player, 12, 2.5, 6)
      SCD_Begin(TAG_Player)
      SCD_SetPos(0, 3, "t_cos", 38, 2.5, 7)
      SCD_SetAngle(0, 0, "", 1.57, 0, 0)
      SCD_End(3)
      SCD_Begin(TAG_Camera)
      SCD_SetCameraAt(0, 3, "t_cos", 38, 2.5, 7)
      SCD_SetCameraAngle(0, 3, "t_sin", -0.9, 0.5, 0)
      SCD_SetCameraZoom(0, 3, "t_lerp", 50)
      SCD_End(3.5)
      EFFTEST_Begin()
      idle()
      print("back with Result " .. GetVar("Result"))
    end)");
  Play("until garden true\nwait 100");
  SaveShot(game.picture(), "effect-test-garden");
  // A right click ends the test as Escape does.
  Play("rclick 500 300\nwait 5");
  EXPECT_EQ(GetVar("Result"), 1);
}

TEST_F(EffectTestScene, CallsThatLeaveOutTheirDefaultsAndAnEffectTestWithoutItsCharacterRun) {
  WriteStart(R"(
    function labels.top()
      SetVar("Result", 7)
      gmenu.GM_EmuBattleWin()
      print("after the emulated win " .. GetVar("Result"))
      print("effect test " .. tostring(EFFTEST_Create("yard", "nobody")))
      EFFTEST_SetEnable()
      SCD_Begin()
      SCD_End()
      EFFTEST_SetEnable(true)
      print("staged")
      EFFTEST_Begin()
      idle()
    end)");
  Play("until staged\nwait 30");
  const platform::Image seen = game.picture();
  SaveShot(seen, "effect-test-without-character");
  EXPECT_TRUE(RegionHas(seen, seen.bounds(), yard::lawn, 40)) << "its camera looks at the yard";
  EXPECT_THAT(folder.log(), HasSubstr("after the emulated win 7"));
  EXPECT_THAT(folder.log(), HasSubstr("effect test false")) << "its character is not made";
  // Lua words a refused argument as "bad argument #1 to ...".
  EXPECT_THAT(folder.log(), Not(HasSubstr("argument #"))) << "the calls without arguments are accepted";
}

}  // namespace
