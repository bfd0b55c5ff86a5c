/*
 * Plays through trees of menus on a 1024 by 576 screen: layout, focus, pages, suspension and
 * destruction. `Open` builds a menu whose callback feeds `Hear`, so that tests can compare the
 * noted events with `GameMenuList`, `MenuWindowList` and `ActiveMenuWindow`. Menus relate in two
 * ways, as parent and child or as members of a ring joined by `LinkGameMenu`, and many tests turn
 * on that difference.
 */
#include "base/process/process.h"
#include "menu/support/menu_window_test.h"
#include "menu/tree/menu_tree.h"
#include "menu/tree/text_menu.h"
#include "menu/window/window_list.h"

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

class MenuTree : public MenuWindowTest {
 protected:
  /// With the focus; its columns are 100 wide and show 4 rows.
  CGameMenu& Open(int columns, int rows, int x = 5, CGameMenu* parent = nullptr) {
    // Places are in cells of 20 by 24, so x 5 and y 5 put the menu at 100, 120. The noted events
    // are dropped at the end, which leaves a test with just those it causes itself.
    CGameMenu& menu = *CGameMenu::Create(parent);
    menu.Build({.title = "+Title", .x = x, .y = 5, .width = 5, .rows = 4, .columns = columns},
               [this](CMenuWindow&, const MenuEvent& event, CGameMenu&) { return Hear(event); });
    for (int i = 0; i < menu.ColumnCount(); ++i) AddRows(*menu.ColumnWindow(i), rows);
    menu.Focus();
    player.run();
    heard.clear();
    return menu;
  }
};

// An x of -1 centres the menu: two columns of 100 leave (1024 - 200) / 2 = 412. The columns start
// at 150, which is 120 plus a title row of 24 and a gap of 6.
TEST_F(MenuTree, LaysColumnsOutInCells) {
  const CGameMenu& menu = Open(2, 1, -1);
  EXPECT_EQ(menu.BackgroundWindow()->ListRect(), math::Rect::at({412, 120}, {200, 120}));
  EXPECT_EQ(menu.ColumnWindow(1)->ListRect(), math::Rect::at({512, 150}, {100, 96}));
  EXPECT_TRUE(RegionHas(CaptureScreen(), {412, 120, 512, 144}, 0xFF80FF80, 30));
}

// Rows of -1 ask for a prompt. On a screen twice the size a y of 1 comes to 48, not 24.
TEST_F(MenuTree, PromptHasItsFieldBesideTheTitleAndGrowsWithTheScreen) {
  SetScreenSize({2048, 1152});
  const CMenuWindow* field = CGameMenu::Create()->Build({.title = "Name", .x = 2, .y = 1, .width = 5, .rows = -1});
  EXPECT_EQ(field->ListRect(), math::Rect::at({180, 48}, {180, 40}));
}

// The child is already being destroyed when its callback destroys the parent, which leads back to
// the same child.
TEST_F(MenuTree, CallbackMayDestroyTheParentOfADyingMenu) {
  CGameMenu& parent = Open(1, 1);
  CGameMenu* child = CGameMenu::Create(&parent);
  child->Build({}, [](CMenuWindow&, const MenuEvent& event, CGameMenu& self) {
    if (event.code == MenuCode::Destroy) DestroyGameMenu(self.parent);
    return false;
  });
  DestroyGameMenu(child);
  EXPECT_THAT(GameMenuList, IsEmpty());
  EXPECT_THAT(MenuWindowList, IsEmpty());
}

// Four menus go with one call: the child, its ring neighbour, the sub-menu and the sub-menu below
// that. Each reports `Destroy` once, however many columns it has. The second call passes a pointer
// to a menu that is gone, which is logged and changes nothing.
TEST_F(MenuTree, DestroysSubMenusAndRingsAndNothingTwice) {
  CGameMenu& root = Open(1, 2);
  CGameMenu& child = Open(2, 2, 5, &root);
  LinkGameMenu(child, Open(1, 2));
  Open(1, 2, 5, &Open(1, 2, 5, &child));
  DestroyGameMenu(&child);
  EXPECT_EQ(GameMenuList.size(), 1u);
  EXPECT_EQ(root.child, nullptr);
  EXPECT_EQ(ActiveMenuWindow, root.ColumnWindow());
  EXPECT_THAT(heard, Contains(Heard{MenuCode::Destroy, 0}).Times(4));

  DestroyGameMenu(&child);
  EXPECT_THAT(folder.log(), testing::HasSubstr("error menu pointer. "));
}

// Up wraps from row 0 to row 2. That row is disabled in the second column, so Right passes on to
// the third, and the next Right enters the other menu at the same row. Tab returns to the column
// that was current.
TEST_F(MenuTree, StepsThroughColumnsAndAroundTheRing) {
  CGameMenu& other = Open(1, 3, 30);
  CGameMenu& menu = Open(3, 3);
  LinkGameMenu(menu, other);
  menu.ColumnWindow(1)->GetItem(2).flags = item_flag::disabled;
  player.tap("Up");
  player.tap("Right");
  EXPECT_EQ(ActiveMenuWindow, menu.ColumnWindow(2));
  player.tap("Right");
  EXPECT_EQ(ActiveMenuWindow, other.ColumnWindow());
  EXPECT_EQ(ActiveMenuWindow->current, 2);
  player.tap("Tab");
  EXPECT_EQ(ActiveMenuWindow, menu.ColumnWindow(2));

  // The second column spans 200 to 300 and the third one's border begins at 292, so 298 lies in
  // both.
  player.move({298, 180});  // In the second column, under the frame of the third.
  player.run();
  EXPECT_EQ(ActiveMenuWindow, menu.ColumnWindow(1));
}

TEST_F(MenuTree, PointerTakesTheFocusFromAModalMenuOnlyWithinItsRing) {
  CGameMenu& root = Open(1, 3);
  CGameMenu& modal = Open(2, 3, 12, &root);
  CGameMenu& beside = Open(1, 3, 30);
  LinkGameMenu(modal, beside);
  modal.Focus();
  player.run();

  player.move({150, 186});  // the root
  player.run();
  EXPECT_EQ(ActiveMenuWindow, modal.ColumnWindow());
  // The list begins at 150, so 186 is (186 - 150) / 24 = row 1, counted from 0.
  player.move({650, 186});  // the first row of the other member, whose only column is its current one
  player.run();
  EXPECT_EQ(ActiveMenuWindow, beside.ColumnWindow());
  EXPECT_EQ(ActiveMenuWindow->current, 1);
}

// Fifty frames give more moves than the four needed to reach row 4, so a held key that wrapped
// would end elsewhere. Only a fresh press goes round to row 0.
TEST_F(MenuTree, HeldKeyStopsAtTheEndOfAListThatScrolls) {
  const CMenuWindow& window = *Open(1, 5).ColumnWindow();
  Hold("Down", 50);
  EXPECT_EQ(window.current, 4);
  player.tap("Down");
  EXPECT_EQ(window.current, 0);
}

// Negative columns make pages that share one place. Left from page 0 goes round to page 2, and
// Right comes back to page 0, not on to the linked menu. Row 1 survives there although the resting
// pointer is over row 0.
TEST_F(MenuTree, PagesTurnByKeyAndTabAndKeepTheirRows) {
  CGameMenu& other = Open(1, 1, 30);
  CGameMenu& menu = Open(-3, 3);
  LinkGameMenu(menu, other);
  player.tap("Down");
  player.tap("Left");
  player.move({150, 160});
  player.run();
  EXPECT_EQ(menu.CurrentColumn(), 2);
  player.tap("Right");
  EXPECT_EQ(ActiveMenuWindow, menu.ColumnWindow(0));
  EXPECT_EQ(ActiveMenuWindow->current, 1);

  // This is above the menu's own 120, on the tab of the second page. The page that was left is
  // suspended.
  player.click({150, 80});
  EXPECT_EQ(menu.CurrentColumn(), 1);
  EXPECT_TRUE(menu.ColumnWindow(0)->flags & menu_flag::suspended);
}

// Confirms fall at the press, after 0.24 s and after 0.34 s, all within 24 frames. A fourth would
// need 0.44 s, and the 20 frames after the release add none.
TEST_F(MenuTree, HeldConfirmRepeatsUntilItIsReleased) {
  Open(1, 1).hold_to_repeat = true;
  Hold("Return", 24);
  player.run(20);
  EXPECT_THAT(heard, Contains(Heard{MenuCode::Confirm, 0}).Times(3));
}

// A new highlight first gives the old item its colour back. With the items cleared, focusing must
// cope with a highlight whose item no longer exists.
TEST_F(MenuTree, HighlightOutlastsItsItem) {
  CGameMenu& menu = Open(1, 3);
  EXPECT_EQ(menu.HighlightItemById(2), 2);
  EXPECT_EQ(menu.FindItemById(2)->color, 0xFF00FFFF);
  menu.HighlightItemById(1);
  EXPECT_EQ(menu.FindItemById(2)->color, argb::white);
  menu.ColumnWindow()->ClearItems();
  menu.Focus();
}

// Row 1 shows that only the second Down counted. The title window is frozen by nature and must
// stay so after resuming.
TEST_F(MenuTree, ResumingThawsOnlyWhatWasSuspended) {
  const CGameMenu& menu = Open(1, 3);
  SuspendGameMenusForScript();
  player.tap("Down");
  ResumeGameMenus();
  player.tap("Down");
  EXPECT_EQ(menu.ColumnWindow()->current, 1);
  EXPECT_TRUE(menu.TitleWindow()->flags & menu_flag::frozen);
}

TEST_F(MenuTree, InformationBoxesStepAsideWhileTheScriptHasTheMenus) {
  CGameMenu& menu = Open(1, 3);
  menu.CreateInfoBox();
  menu.SetInfoText("Help");
  const auto shows_box = [] { return CountPixels(CaptureScreen(), {0, 400, 1024, 576}, balloon_colour) > 0; };
  player.run();
  EXPECT_TRUE(shows_box());

  SuspendGameMenusForScript();
  player.run();
  EXPECT_FALSE(shows_box());
  CGameMenu& meanwhile = Open(1, 3, 30);
  meanwhile.CreateInfoBox();
  player.run();
  EXPECT_TRUE(shows_box());
  // With this menu gone, a box seen after resuming can only be the first menu's.
  DestroyGameMenu(&meanwhile);

  ResumeGameMenus();
  player.run();
  EXPECT_TRUE(shows_box());
}

// The slash breaks the line and the closing line end adds no empty row, hence two items. The last
// argument makes the second notice close its parent too. Two zeros in `completions` mean one call
// for each notice.
TEST_F(MenuTree, NoticeClosesOnceAndMayTakeItsParentAlong) {
  CGameMenu& parent = Open(1, 1);
  std::vector<int32_t> completions;
  const auto note = [&](int32_t value) { completions.push_back(value); };
  EXPECT_EQ(OpenTextMenu(&parent, -1, 5, "No/room\r\n", note)->ColumnWindow()->ItemCount(), 2);
  player.click({5, 5});
  EXPECT_EQ(ActiveMenuWindow, parent.ColumnWindow());

  OpenTextMenu(&parent, -1, 5, "Done", note, true);
  player.tap("Return");
  EXPECT_THAT(GameMenuList, IsEmpty());
  EXPECT_THAT(completions, ElementsAre(0, 0));
}

TEST_F(MenuTree, HelpLeavesWithTheFocus) {
  CGameMenu& menu = Open(1, 3);
  menu.ColumnWindow()->GetItem(0).help = "Help";
  const auto shows_help = [] { return CountPixels(CaptureScreen(), {0, 0, 1024, 576}, balloon_colour) > 0; };
  player.run(40);
  ASSERT_TRUE(shows_help());
  SuspendGameMenusForScript();
  player.run();
  EXPECT_FALSE(shows_help());

  ResumeGameMenus();
  player.run(40);
  ASSERT_TRUE(shows_help());
  CloseAllGameMenusAndInfo();
  player.run();
  EXPECT_FALSE(shows_help());
}

struct SystemMenu : CProcess {
  SystemMenu() : CProcess("SystemMenu") {}
};

// While the process runs, Return must not reach the menu below it.
TEST_F(MenuTree, RestsUnderTheSystemMenu) {
  Open(1, 3);
  CProcess* system_menu = StartProcess<SystemMenu>();
  player.tap("Return");
  system_menu->Release();
  EXPECT_THAT(heard, IsEmpty());
}

}  // namespace
