#include <filesystem>
#include <string>

#include "app/support/game_test.h"
#include "platform/files/drives.h"
#include "script/stack/scripts.h"

using testing::HasSubstr;

namespace {

/// The game with the sample's installation and a "start" of the test's own.
class BattleStart : public GameTest {
 protected:
  BattleStart() {
    namespace fs = std::filesystem;
    const fs::path sample = platform::program_file().parent_path().parent_path() / "game";
    for (const fs::path& entry : fs::directory_iterator(sample)) {
      const fs::path name = entry.filename();
      if (name == "script") {
        fs::copy(entry, folder.program() / name, fs::copy_options::recursive);
      } else {
        fs::create_symlink(entry, folder.program() / name);
      }
    }
    UseOwnInstallation();
  }
};

TEST_F(BattleStart, AScriptStartsRunsAndReleasesTheFirstStage) {
  folder.write(ScriptPath("start"), R"(local labels = scene()
    function labels.top()
      print("before " .. btl_result_())
      print("made " .. tostring(btl_initialize_(1, false, false)) .. " shown " .. tostring(btl_is_visible()))
      print("run " .. tostring(btl_run_()) .. " shown " .. tostring(btl_is_visible()))
      for _ = 1, 30 do idle() end
      print("running " .. btl_result_())
      btl_release_(0)
      idle()
      print("released " .. btl_result_() .. " " .. btl_script_name())
    end)");
  Play("until running\nwait 2");
  const std::string log = folder.log();
  EXPECT_THAT(log, HasSubstr("before -3"));
  EXPECT_THAT(log, HasSubstr("made true shown false"));
  EXPECT_THAT(log, HasSubstr("run true shown true"));
  // A stage that places both sides leaves the battle undecided, and the release decides it; one that places nobody is
  // lost at once, and the release keeps that.
  const bool undecided = log.find("running -2") != std::string::npos;
  EXPECT_THAT(log, HasSubstr(undecided ? "released 0" : "released -1"));
  EXPECT_THAT(log, HasSubstr("Battle is not started. btl_script_name"));
}

}  // namespace
