/*
 * Drives the title menu's script functions and checks the answers, the log and the TitleScreen
 * that InitTitle makes. Item names come from a data file written by the test, and the fixture
 * empties the title state before a test and releases the screen after it.
 */
#include "bindings/support/script_api_test.h"
#include "frontend/title/extras_flags.h"
#include "frontend/title/title_items.h"
#include "frontend/title/title_process.h"
#include "frontend/title/title_tables.h"
#include "platform/data/byte_writer.h"

using testing::HasSubstr;

namespace {

class TitleApi : public ScriptApiTest {
 protected:
  TitleApi() {
    Titles = {};
    ExtrasFlags = {};
  }
  ~TitleApi() override {
    ReleaseTitleProcess();
    TitleScreen.reset();
  }
};

TEST_F(TitleApi, AnExtraOfOneNameIsPickedWithoutAMenu) {
  platform::ByteWriter names;
  // Two fields of 64 bytes make two items, so 0 and 1 are the numbers that exist.
  names.write_text_field("ending", 64).write_text_field("a+b", 64);
  folder.write("data\\names.dat", names.bytes());
  // A missing names file answers false and is logged, yet a missing balloon file answers true.
  EXPECT_EQ(Eval("LoadTitleNameData('names'), LoadTitleNameData('missing'), LoadTitleBalloonData('missing')"),
            "true false true");
  EXPECT_THAT(folder.log(), HasSubstr("Title: LoadName error."));

  Lua("InitTitle() _MeMenu(0, '', '', '', '', '', '', '', '')");
  ASSERT_TRUE(TitleScreen);
  EXPECT_EQ(TitleScreen->pending_choice, 0);
  EXPECT_EQ(Titles.remembered_item, 0);

  // Emptied so that a choice made by the next calls would show. Neither -1 nor 2 is an item.
  TitleScreen->pending_choice.reset();
  Lua("_MeMenu(-1, 'x', 'y', '', '', '', '', '', '') _MeMenu(2, 'x', 'y', '', '', '', '', '', '')");
  EXPECT_FALSE(TitleScreen->pending_choice) << "no such item";
  // No result is checked: these calls just have to return for items that do not exist.
  Lua("_CallVisual(-1, '', '', '') _MeCall(-1, 'top') _MeCall(5, 'top')");
}

TEST_F(TitleApi, OutOfRangeNumbersAreIgnored) {
  // Flags run from 0 to 255, so the numbers on either side read as 0.
  EXPECT_EQ(Eval("GetSave99Flag(-1), GetSave99Flag(256), GetTitleMode(), GetTitlePage()"), "0 0 -1 -1");
  Lua("SetSave99Flag(256, 1) SetTitleMode(0) SetTitlePageMax(3) NextTitlePage()");
  EXPECT_EQ(Eval("GetTitlePage(), CheckFlag(nil), CheckFlag('')"), "3 false false");
  Lua("SetTitlePage(1) BackTitlePage()");
  EXPECT_EQ(Eval("GetTitlePage()"), "3");
}

TEST_F(TitleApi, TheBuildIsARelease) {
  EXPECT_EQ(Eval("CheckTypeName('Release'), CheckTypeName('debug'), CheckTypeName(nil), IsDebug()"),
            "true false false false");
  Lua("info = _GetUserIconInfo()");
  // The icon path is empty, so the joined answer begins with a space.
  EXPECT_EQ(Eval("_GetUserIconPath(), info.div_x, info.div_y, info.size"), " 16 16 16");
  EXPECT_EQ(Eval("_BeginStaffroll('missing', true)"), "false");
  EXPECT_THAT(folder.log(), HasSubstr("SSRData load error(size:0 265)\r\nstaffroll begin error(new CStaffRoll)"));
}

}  // namespace
