/*
 * Runs short Lua snippets in the sample's message window and checks the pixels, slot, wait times
 * and backlog that follow. Tell resets the scenario and starts the snippet as a script of its own;
 * Play then supplies input and frames. Conditions that only the script can see are asserted in
 * Lua, and the fixture's destructor turns script errors into test failures.
 */
#include "app/support/game_test.h"
#include "base/files/resource_path.h"
#include "base/settings/options.h"
#include "device/support/pictures.h"
#include "menu/window/window_list.h"
#include "platform/text/sjis.h"
#include "scenario/backlog/backlog_view.h"
#include "scenario/message/slot.h"
#include "scenario/message/text/reveal.h"
#include "scenario/message/voice_list.h"
#include "scenario/process/scene_waits.h"
#include "scenario/reset/reset_scenario.h"
#include "script/host/script_error.h"
#include "script/stack/scripts.h"
#include "script/variables/variables.h"

using testing::ElementsAre;
using testing::HasSubstr;

namespace {

/// The sample's message window, with a scene of the test's own.
class Messages : public GameTest {
 protected:
  ~Messages() override { EXPECT_EQ(ScriptErrorCount, 0) << folder.log(); }

  /// Runs its first frame.
  void Tell(std::string_view utf8) {
    // The empty Play brings the game up before its scenario is reset.
    Play("");
    ResetScenario();
    const std::string path = GetResourcePath(ResourceKey::User, "tale.scb");
    // The idle loop keeps the script alive after the snippet, so that the window can be examined
    // at leisure. The text is converted because scripts are read as Shift-JIS.
    folder.write(path, "scene().top = function() " + sjis::from_utf8(utf8) + " while true do idle() end end");
    ExecScript(path, "top");
    Play("wait 1");
  }

  static const BacklogView& View() { return *GetMessageWindow().View(); }

  // One line of 22-pixel glyphs. The first glyph's centre is at 184 + 11 = 195 and 456 + 11 = 467,
  // the next glyph is 22 further right, and the second line is 30 further down.
  static constexpr math::Rect first_line{184, 456, 910, 478};
  static constexpr uint32_t red = 0xFFFF0000;
};

TEST_F(Messages, APageAppearsGlyphByGlyphInItsColours) {
  // A colour carries over into the next line until an empty tag ends it: white, red, then red,
  // white. At 0.1 seconds a glyph, the first check sees only the first glyph, and 30 frames later
  // all four are out.
  Tell(R"(_SetTextDrawTime(0.1) _frame("", "*", false) say("Mira", "■[FF0000]■", "■[]■"))");
  Play("wait 1");
  EXPECT_TRUE(PixelIs(game.picture(), {195, 467}, argb::white, 8));
  EXPECT_FALSE(RegionHas(game.picture(), first_line, red, 8));

  Play("wait 30");
  EXPECT_TRUE(PixelIs(game.picture(), {217, 467}, red, 8));
  EXPECT_TRUE(PixelIs(game.picture(), {195, 497}, red, 8));
  EXPECT_TRUE(PixelIs(game.picture(), {217, 497}, argb::white, 8));
  ASSERT_EQ(GetMessageWindow().Backlog().size(), 1);
  EXPECT_EQ(GetMessageWindow().Backlog()[0].name, "Mira");
}

TEST_F(Messages, BothWindowsKeepTheirText) {
  Tell(R"(_SetTextDrawTime(0) _SetSystemFlag(19, true) narrate "[FF0000]■"
          _SetSystemFlag(17, true) narrate "[FF0000]■")");
  Play("wait 5\nkey Return\nwait 20");
  EXPECT_TRUE(RegionHas(game.picture(), first_line, red, 70));
  // The other window's first line is 386 pixels higher, with its top at 456 + 190 - 576 = 70.
  EXPECT_TRUE(RegionHas(game.picture(), first_line.moved_by({0, 190 - 576}), red, 70));

  Tell(R"(narrate "gone" _SetSystemFlag(19, true))");
  Play("wait 30\nkey Return");
  EXPECT_FALSE(CurrentSlot().planes);
}

TEST_F(Messages, PagesAndWaitsSetTheirTimes) {
  Tell("");
  const struct {
    const char* script;
    // Milliseconds, while the scripts give seconds. In the first row, 2500 fits two steps of 0.25
    // seconds between three glyphs plus the 2 seconds given to _page. A negative wait becomes 0
    // and must not wrap round in the unsigned field.
    uint32_t wait_time;
  } cases[] = {{R"(_SetTextDrawTime(0.25) _text "abc" _page(1, 2, false))", 2500},
               {R"(_SetSystemFlag(3, true) _SetTextDrawTime(0) _text "ab" _page(1, 0, false))", 2000},
               {R"(_SetSystemFlag(3, true) _SetTextDrawTime(1) _text "abcd" _page(1, 0, false))", 4000},
               {R"(_wait("", 1.5, false))", 1500},
               {R"(_wait("", -1, false))", 0},
               {R"(_SetSystemFlag(9, false) _wait("", 1.5, false))", 0}};
  for (const auto& c : cases) {
    Tell(c.script);
    EXPECT_EQ(SceneWaits.wait_time, c.wait_time) << c.script;
  }
}

TEST_F(Messages, ScriptsSetTheLookOfTheText) {
  // The scale applies to the glyph, 22 × 1.5 = 33, but not to the gap of 8 below it, so the line
  // height is 33 + 8 = 41. The message length counts a and b as one each and the two kanji as two
  // each, which makes 6; the colour tag and the reading add nothing.
  Tell(R"(_font(1.5, 700, true, false, false, string.rep("x", 30) .. "あいう", 511, 0, 128)
          _SetTextColumn(0) _SetTextDrawPoint(-20000, 100) SetVar("Code", 7) _name "#3"
          assert(_GetTextFontSize() == 33 and _GetTextHeight() == 41 and _GetTextColumn() == 33)
          assert(_GetTextFontSizeBase() == 22 and _GetTextHeightBase() == 30)
          assert(_GetMsgLength("[FF0000]ab{漢字/かんじ}") == 6)
          _strict_wait(0, true) assert(_GetSystemFlag(22)))");
  // A Windows face name has room for 31 bytes and its terminator. The first kana would need bytes
  // 31 and 32, so the name is cut before it and not through its middle.
  EXPECT_EQ(CurrentSlot().font.log_font.face(), std::string(30, 'x'));
  EXPECT_EQ(CurrentSlot().text_colour, 0xFFFF0080);
  // The name is given as a reference to a variable and arrives as that variable's value, the 7 set
  // in Code.
  EXPECT_EQ(CurrentSlot().pending_name, "7");
  // A coordinate as far out as -20000 counts as not set, while the 100 beside it is kept.
  EXPECT_EQ(TextSettings.x, std::nullopt);
  EXPECT_EQ(TextSettings.y, 100);
}

TEST_F(Messages, AnUnprintableCharacterIsLogged) {
  Tell(R"(narrate "a\tb")");
  EXPECT_THAT(folder.log(), HasSubstr("script:_text: warning. a\tb"));
}

TEST_F(Messages, TheWheelOpensTheBacklogAndClosesItWithoutTurningThePage) {
  Tell(R"(for i = 1, 6 do _RecordLog("old " .. i, "", "", "") end narrate "new" SetVar("turned", 1))");
  Play("wait 30\nwheel 1\nwait 30");
  ASSERT_TRUE(IsBacklogOpen());
  EXPECT_FALSE(CurrentSlot().IsShown());
  // With four rows in view, the newest of the seven entries is in the last, row 3.
  EXPECT_THAT(View().Row(3)->texts, ElementsAre("new"));

  Play("key Home\nclick 1010 565");
  EXPECT_EQ(View().Position(), 1);
  // At the end of the list a further turn down closes the backlog. Neither turn may reach the page
  // beneath, which "turned" would show.
  Play("key End\nwheel -1\nwait 15\nwheel -1\nwait 5");
  EXPECT_EQ(GetMessageWindow().View(), nullptr);
  EXPECT_TRUE(CurrentSlot().IsShown());
  EXPECT_EQ(GetVar("turned"), 0);
}

TEST_F(Messages, TheBacklogFollowsThePadAndADraggedThumb) {
  Tell(R"(for i = 1, 13 do _RecordLog("old", "", "", "") end narrate "new" SetVar("turned", 1))");
  Play("wait 30\npad Up\nwait 30\nmove 1016 530");
  ASSERT_TRUE(IsBacklogOpen());
  // The button is pressed through the host, as the drag must span several Play calls.
  game.host().input().press_button(mouse_button::left);
  Play("wait 1\nmove 1016 288");
  // Fourteen entries less four rows put the bottom at position 10, and the middle of the track at
  // 5.
  EXPECT_EQ(View().Position(), 5);
  Play("move 600 288");
  EXPECT_EQ(View().Position(), 10) << "too far to the side";
  Play("move 1016 5");
  game.host().input().release_button(mouse_button::left);
  Play("wait 1\npad RB");
  // The drag ended at the top, and RB moves on by three rows, one less than the view holds.
  EXPECT_EQ(View().Position(), 3);
  Play("pad B\nwait 30");
  EXPECT_TRUE(CurrentSlot().IsShown());
  EXPECT_EQ(GetVar("turned"), 0);
}

TEST_F(Messages, AVoiceFromTheBacklogCutsOffTheOneBefore) {
  Tell(R"(for i = 1, 2 do _RecordLog("old", "", "_/../../sound/se001", "") end narrate "new")");
  Play("wait 30\nkey Up\nwait 30\nclick 300 200\nclick 300 350");
  EXPECT_EQ(View().SelectedRow(), 2);
  EXPECT_EQ(VoiceList.sounds.size(), 1);
}

TEST_F(Messages, ANoticeGivesWayToTheBacklogAndComesBack) {
  Tell(R"(_Message("*Found/+{01}a lantern", true, 0.25))");
  // The counted reference keeps the box alive, so that it can still be asked after it has closed.
  const Ref<CMenuWindow> box(ActiveMenuWindow);
  ASSERT_TRUE(box);
  EXPECT_TRUE(box->GetItem(0).IsDisabled());
  EXPECT_THAT(GetMessageWindow().Backlog().back().texts, ElementsAre("Found\na lantern\n"));

  Play("wait 30\nwheel 1\nwait 30");
  EXPECT_TRUE(IsBacklogOpen());
  EXPECT_TRUE(AllMenuWindowsSuspended());
  Play("key Escape\nwait 30");
  EXPECT_EQ(ActiveMenuWindow, box.get());
  Play("key Return");
  EXPECT_FALSE(box->IsOpen());
}

}  // namespace
