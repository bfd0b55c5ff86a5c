/*
 * Choice menus are checked from the script's call to the answer that it reads back. A test writes
 * a tale, plays it until the menu stands, looks at the active window and answers by keys or
 * Confirm; the tale then narrates the reply, so the backlog shows it. The nils from unpack bring
 * each padded _select or _branch list to 16 entries.
 */
#include "app/support/tale_test.h"
#include "device/font/font.h"
#include "menu/window/window_list.h"
#include "scenario/choice/choice_window.h"
#include "scenario/choice/progress.h"
#include "scenario/choice/replay.h"
#include "script/state/system_flags.h"
#include "script/variables/variables.h"

using testing::ElementsAre;
using testing::HasSubstr;

namespace {

using Choices = TaleTest;

TEST_F(Choices, TheAnswerComesBackAndIsRecorded) {
  WriteTale(R"(function labels.top()
    _text "Which?" _select(1, false, 2, "a", "b", "c", "", "never", unpack({}, 1, 11)) idle()
    narrate "#0 #1"
    _select(2, true, 0, "d", unpack({}, 1, 15)) idle()
    narrate "#0 #1"
  end)");
  Play("wait 30");
  ASSERT_TRUE(ActiveMenuWindow);
  // The list ends at the entry after "c", so "never" makes no item.
  EXPECT_EQ(ActiveMenuWindow->ItemCount(), 3);
  EXPECT_EQ(ActiveMenuWindow->ListRect().top, (576 - 3 * 26) / 2);
  // The first _select passes false, so this Escape leaves the menu open; the second passes true,
  // and Escape there answers -1.
  Play("key Escape\nwait 5\nkey Up\nwait 5");
  Confirm(2);
  Play("key Escape\nwait 30");
  EXPECT_EQ(Backlog(), "Which?| b |1 1|キャンセル|-1 -1|"_sjis);
  EXPECT_THAT(SinceSavePoint.choices, ElementsAre(RecordedChoice{1, 1}, RecordedChoice{-1, -1}));
  EXPECT_FALSE(IsChoiceWindowOpen());
}

TEST_F(Choices, TheWindowTakesTheScriptsFontAtTheBaseHeight) {
  WriteTale(R"(function labels.top()
    _font(2, 700, true, false, true, "", 0, 0, 0)
    _select(1, false, 0, "a", unpack({}, 1, 15)) idle()
  end)");
  Play("wait 30");
  ASSERT_TRUE(ActiveMenuWindow);
  const SFontDesc& font = ActiveMenuWindow->GetFont()->GetDesc();
  EXPECT_EQ(font.log_font.weight, 700);
  // Only the underline is off, so swapping it with either neighbour in _font would fail here.
  EXPECT_TRUE(font.log_font.italic && font.log_font.strike_out);
  EXPECT_FALSE(font.log_font.underline);
  EXPECT_EQ(font.log_font.height, 22) << "the message font's 20 and a tenth";
}

TEST_F(Choices, ItemsHaveMarksAndCodes) {
  WriteTale(R"(function labels.top()
    _param("dropped", 1, "") _param("!", 0, "")
    _SetMenuPos(0.5, 0.25)
    _param("*off", 5, "") _param("@+held", 6, "why") _param("1st", 3, "") _param("!last", 7, "")
    _select(1, false, 0, unpack({}, 1, 16)) idle()
    _branch(16, unpack({}, 1, 16))
    _branch(0, unpack({}, 1, 16))
    _branch(GetVar "Result", "", "", "", "fourth", unpack({}, 1, 12))
  end
  function labels.fourth() narrate "code #1" end)");
  Play("wait 30");
  ASSERT_EQ(MenuWindowList.size(), 1);
  std::vector<std::string> items;
  for (const auto& item : ActiveMenuWindow->Items()) {
    items.push_back(fmt::sprintf("%s%X %X%s", item->text, item->flags, item->color, item->help));
  }
  EXPECT_THAT(items, ElementsAre(" off 8 FF0090FF", " held 14 FF0090FFwhy", " 1st 0 FFFFFFFF", " last 0 FFFFFFFF"));
  // The height 0.25 lies a quarter of 576 above the middle: 236 - 144 = 92.
  EXPECT_EQ(ActiveMenuWindow->ListRect().top, (576 - 4 * 26) / 2 - 144);
  // Takes the item marked "!", in row 3. Result holds that row, not the code 7, so _branch picks
  // its fourth label.
  Confirm();
  EXPECT_EQ(Backlog(), " last |code 7|");
  // Rows run from 0 to 15; 16 is logged and the tale goes on.
  EXPECT_THAT(folder.log(), HasSubstr("Branch(16): error no. (16)"));
}

TEST_F(Choices, FastForwardStopsAtTheNextOne) {
  WriteTale(R"(function labels.top()
    narrate "1" narrate "2" wait(60) narrate "3" choose("a", "b") narrate "4" narrate "5"
  end)");
  Play("wait 30");
  SystemFlags.fast_forward_forbidden = true;
  EXPECT_FALSE(FastForward());
  SystemFlags.fast_forward_forbidden = false;
  EXPECT_TRUE(FastForward());
  EXPECT_EQ(Backlog(), "1|2|3|");
  EXPECT_EQ(SinceSavePoint.pages, 3);
  EXPECT_TRUE(IsChoiceWindowOpen());
  EXPECT_FALSE(FastForward());

  Play("wait 30");
  Confirm();
  // With no further choice to stop at, this runs the tale to its end.
  EXPECT_TRUE(FastForward());
  EXPECT_EQ(GetScriptDepth(), 0);
}

}  // namespace
