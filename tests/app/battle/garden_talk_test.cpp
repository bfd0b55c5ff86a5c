/*
 * Starts the sample's garden battle from a small tale, then runs two labels of the battle's own
 * script and looks for their spoken lines in the backlog.
 */
#include <gmock/gmock.h>

#include "app/support/tale_test.h"
#include "battle/port/port.h"
#include "battle/system/system.h"
#include "device/support/pictures.h"
#include "script/host/script_error.h"

using testing::HasSubstr;

namespace {

/// The sample's garden battle, started by a tale of the test's own.
class GardenTalk : public TaleTest {
 protected:
  GardenTalk() {
    // The closing idle loop keeps the top script from returning while the test works on the battle
    // that it started.
    WriteTale(
        "_include '_sounds' function labels.top() btl_initialize_(10, false, false) btl_run_() "
        "while true do idle() end end");
    Play("wait 5");
  }
};

TEST_F(GardenTalk, TheStageNamesItsScriptWhoseLabelsSayTheirLines) {
  const std::shared_ptr<velmo::battle::system_t> battle = velmo::battle::port::find_battle();
  ASSERT_TRUE(battle);
  EXPECT_THAT(std::string(battle->scripts.script_path().view()), HasSubstr("garden_battle"));
  for (const char* label : {"sprites_giggle", "old_moss_wakes"}) {
    battle->scripts.push({.label = label});  // as a turn event's script call does
    ASSERT_TRUE(battle->scripts.run()) << label;
    Play("wait 10");
    SaveShot(game.picture(), std::string("garden-talk-") + label);
    // Three presses per label turn the pages, so that the lines of both labels are in the backlog
    // when it is read below.
    for (int page = 0; page < 3; ++page) Play("key Return\nwait 10");
  }
  const std::string backlog = Backlog();
  EXPECT_THAT(backlog, HasSubstr("Keep to the warm light, and they cannot blow it out."));
  EXPECT_THAT(backlog, HasSubstr("He only wants the dark to sleep in."));
  EXPECT_EQ(ScriptErrorCount, 0);
}

}  // namespace
