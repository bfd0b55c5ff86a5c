/*
 * Plays the sample game's opening through its own scripts, once by hand, by itself and by
 * skipping, and once at full speed to the title. The number of backlog entries serves as the page
 * count on which PlayUntil waits. Screen size must be stored before StartNewGame, which brings the
 * game up.
 */
#include "app/support/game_test.h"
#include "base/screen/screen.h"
#include "base/settings/registry.h"
#include "menu/tree/menu_tree.h"
#include "menu/window/window_list.h"
#include "scenario/message/message_window.h"
#include "scenario/message/text/reveal.h"
#include "scenario/message/voice_list.h"
#include "scenario/picture/scene_visuals.h"
#include "scenario/process/scene_waits.h"
#include "script/host/script_error.h"
#include "script/stack/scripts.h"
#include "script/state/scene_state.h"
#include "script/variables/variables.h"

using testing::HasSubstr;
using testing::Not;

namespace {

class Opening : public GameTest {
 protected:
  static size_t Pages() { return GetMessageWindow().Backlog().size(); }
};

TEST_F(Opening, IsReadByHandAndByItselfAndSkippedAsFarAsItWasRead) {
  WriteRegistryDword(800, main_section, "ScreenWidth");
  WriteRegistryDword(600, main_section, "ScreenHeight");
  StartNewGame();
  Play("wait 20");
  ASSERT_EQ(ScreenHeight, 600);
  EXPECT_TRUE(FindLayer("NEXT"));

  PlayUntil([] { return Pages() == 1; });
  EXPECT_FALSE(AllGlyphsRevealed());
  EXPECT_EQ(GetVar("MusicNo"), 2);
  PlayUntil([] { return Pages() == 3; }, "key Return");
  EXPECT_TRUE(FindLayer("s_mira01"));
  EXPECT_TRUE(IsVoicePlaying());

  Play("key F4");
  // No key is sent here, so the fourth page can only come by itself. Opening the backlog then ends
  // the automatic reading.
  PlayUntil([] { return Pages() == 4; });
  Play("wheel 1\nwait 2");
  EXPECT_TRUE(IsBacklogOpen());
  EXPECT_FALSE(SystemFlags.auto_mode);
  Play("key Escape");

  RestartRequested = true;
  Play("wait 2");
  StartNewGame();
  PlayUntil([] { return Pages() == 1; });
  // What was read outlives the restart. The first run reached page 4, so skipping runs through
  // four pages and stops at the fifth, the first unread one.
  Play("key F3\nwait 60");
  EXPECT_FALSE(SystemFlags.skip_running);
  EXPECT_TRUE(SceneWaits.page_waiting);
  EXPECT_EQ(Pages(), 5);
}

TEST_F(Opening, RunsToItsEndWithNothingMissing) {
  StartNewGame();
  // Held Ctrl also skips unread pages. It is let go before each menu, so that the keys there are
  // single, deliberate choices, and pressed again afterwards.
  Play("down Ctrl");
  PlayUntil([] { return ActiveMenuWindow != nullptr; });
  Play("up Ctrl\nwait 20\nkey Down\nkey Return\ndown Ctrl");
  // At the camp: the name that Kohaku has written, and on without a stop.
  PlayUntil([] { return FindGameMenu("Input") != nullptr; });
  Play("up Ctrl\nwait 20\nkey Return\nwait 5\nkey Up\nkey Return\ndown Ctrl");
  PlayUntil([] { return ActiveMenuWindow != nullptr && GameMenuList.empty(); });
  Play("up Ctrl\nwait 20\nkey Down\nkey Down\nkey Down\nkey Return\ndown Ctrl");
  EndTheBattle(1);
  PlayUntil([] { return GetCurrentScriptLabel() == "ending"; });
  EXPECT_EQ(GetVar("LitThePath"), 1);
  PlayUntil([] { return GetScriptFileFromTop(0) == "title"; });
  EXPECT_EQ(ScriptErrorCount, 0);
  // A missing picture or sound need not count as a script error, so the log is searched as well.
  for (const char* complaint : {"not found", "warning", "error"}) EXPECT_THAT(folder.log(), Not(HasSubstr(complaint)));
}

}  // namespace
