/*
 * Opens the camp's top menu, shop and name entry from Lua, plays keys and clicks into them, and
 * checks the focused row, the script variable Result, the player's money and stock, and the log.
 * CampMenus opens the screens one call at a time through Lua(), while ShopFront runs a whole shop
 * script whose loop answers each counter. Menus get a wait through Play before their rows are
 * read. Japanese rows are compared as Shift JIS, hence the _sjis literals.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "app/camp/camp_tale.h"
#include "camp/frame/camp_screen.h"
#include "camp/name/name_entry.h"
#include "device/support/pictures.h"
#include "gamedata/player/user_dat.h"
#include "menu/tree/menu_layout.h"
#include "menu/tree/menu_tree.h"
#include "menu/window/window_list.h"
#include "script/variables/variables.h"

namespace {

using testing::HasSubstr;

// The Lua strings below repeat these ids as plain numbers, so a change here has to be made there
// too.
constexpr int32_t honey_bun = 0x03000001;
constexpr int32_t amber_bell = 0x05000005;

using CampMenus = CampTale;

TEST_F(CampMenus, TheTopCampMenuOffersItsCommandsAndAlwaysLeavesMinus100) {
  Lua("gmenu.GM_Studio()");
  Play("wait 10");
  ASSERT_TRUE(ActiveMenuWindow);
  EXPECT_EQ(ActiveMenuWindow->ItemCount(), 6);
  EXPECT_EQ(CampIconReferences(), 1);

  Lua("gmenu.GM_Studio(true)");  // closes the first
  Play("wait 10\nkey Down\nkey Down\nkey Down\nkey Down\nwait 20");
  EXPECT_EQ(ActiveMenuWindow->ItemCount(), 7);
  EXPECT_EQ(ActiveRow(), "召喚レベル"_sjis);
  // Still one reference after two openings: the second call gave back what the first menu held.
  EXPECT_EQ(CampIconReferences(), 1);
  SaveShot(game.picture(), "camp-studio");

  Play("key Escape\nwait 5");
  EXPECT_EQ(GetVar("Result"), -100);
  EXPECT_TRUE(GameMenuList.empty());
  EXPECT_EQ(CampIconReferences(), 0);
}

TEST_F(CampMenus, AScriptBuysTwoSellsOneAndEntersAName) {
  velmo::get_user_data()->set_money(500);
  // The list does not keep the order of these calls: the bell, added last, is the first row, and
  // the bun, added first, comes one step below it.
  Lua("gmenu.GM_ClearItemList() for _, item in ipairs{0x03000001, 0x06000001, 0x05000005} do "
      "gmenu.GM_AddItemList(item) end gmenu.GM_Store()");
  Play("wait 10");
  SaveShot(game.picture(), "camp-store");
  Play("key Return\nwait 5");
  ASSERT_EQ(GetVar("Result"), 1);

  // Kohaku carries the bell, which is one of a kind: there is no room for another.
  velmo::get_user_data()->item_entry(amber_bell) = {.total = 1, .stock = 0, .rental = 1};
  Lua("assert(gmenu.GM_Buy())");
  Play("wait 10");
  EXPECT_THAT(ActiveRow(), HasSubstr("Amber Bell"));
  Play("key Return\nwait 5");
  EXPECT_EQ(ActiveRow(), "保管袋がいっぱいでこれ以上買えません"_sjis);
  // The refusal has the focus until Return dismisses it; only then does Down move in the list
  // again.
  Play("key Return\nwait 5\nkey Down\nwait 5");
  EXPECT_THAT(ActiveRow(), HasSubstr("Honey Bun"));
  Play("key Return\nwait 5\nkey Up\nwait 5");
  EXPECT_EQ(ActiveRow(), " 2枚買う"_sjis);
  SaveShot(game.picture(), "camp-buy");
  Play("key Return\nwait 5");
  EXPECT_EQ(velmo::get_user_data()->item_counts(honey_bun).stock, 2);
  // Two buns at 30 each: 500 - 60 = 440.
  EXPECT_EQ(velmo::get_user_data()->money(), 440);

  Play("key Escape\nwait 5");
  // The front has to be brought back before its next counter can be chosen; Down then leads from
  // buying (Result 1) to selling (Result 2).
  Lua("gmenu.GM_Restore()");
  Play("wait 2\nkey Down\nkey Return\nwait 5");
  ASSERT_EQ(GetVar("Result"), 2);
  Lua("assert(gmenu.GM_Sell())");
  Play("wait 10");
  EXPECT_THAT(ActiveRow(), HasSubstr("Amber Bell"));
  Play("key Return\nwait 5");
  // The bell is listed although its stock is 0, but the one that is carried cannot be sold.
  EXPECT_EQ(ActiveRow(), "保管袋にひとつもありません"_sjis);
  Play("key Return\nwait 5\nkey Down\nwait 5");
  EXPECT_THAT(ActiveRow(), HasSubstr("Honey Bun"));
  Play("key Return\nwait 5");
  SaveShot(game.picture(), "camp-sell");
  Play("key Return\nwait 5");
  EXPECT_EQ(velmo::get_user_data()->item_counts(honey_bun).stock, 1);
  // One bun brings 15, half of what it cost: 440 + 15 = 455.
  EXPECT_EQ(velmo::get_user_data()->money(), 455);
  SaveShot(game.picture(), "camp-sold");
  Play("key Escape\nwait 5");
  Lua("gmenu.GM_Restore()");
  Play("wait 2\nkey Escape\nwait 5");
  EXPECT_EQ(GetVar("Result"), -100);

  size_t before = folder.log().size();
  // The sale does not lower the amount paid: it stays at 60 while the money has risen to 455.
  Lua("print('paid', gmenu.GM_GetBuyMoney(), 'money', user_data():get_money())");
  EXPECT_THAT(LogSince(before), HasSubstr("paid\t60\tmoney\t455"));

  Lua("assert(gmenu.GM_InputName(0x1000000A, 0, 'ミラ'))");
  Play("wait 10");
  ASSERT_TRUE(FindGameMenu("Input"));
  ClickRow(ColumnOf("Input", 7), 0);  // く
  Play("key Down\nkey Down");
  // The click left the cursor at column 7, row 0. Two steps down and ten to the right lead to
  // column 17, row 2, the cell of ウ.
  for (int step = 0; step < 10; ++step) Play("key Right");
  EXPECT_EQ(ActiveRow(), "ウ"_sjis);
  Play("key Return\nwait 2");
  Play("wait 10");
  SaveShot(game.picture(), "camp-name");
  ClickRow(ColumnOf("OkName", 0), 2);  // 決定
  Play("wait 5");
  SaveShot(game.picture(), "camp-name-confirm");
  // The question opens on its No, so Up comes before Return.
  Play("key Up\nkey Return\nwait 5");
  EXPECT_FALSE(FindGameMenu("Name"));
  before = folder.log().size();
  Lua("print('name', gmenu.GM_GetInputName())");
  EXPECT_THAT(LogSince(before), HasSubstr("name\t" + "ミラくウ"_sjis));
}

// The camp's loader stops at a missing file, and the camp goes on without the data: the shop lists its items without
// their records, and the name entry opens without its grid, which is read after the items. Both take the player's keys,
// and the log names the file.
TEST_F(CampMenus, WithoutTheItemFileTheShopAndTheNameEntryOpenWithoutTheirData) {
  // This has to come before the first camp call: the camp reads its data when a screen needs it
  // and then keeps it for the game.
  WithoutDataFile("btItem.dat");
  Lua("gmenu.GM_ClearItemList() gmenu.GM_AddItemList(0x03000001) assert(gmenu.GM_Buy())");
  Play("wait 10");
  EXPECT_THAT(ActiveRow(), HasSubstr("{6f}Honey Bun            0"));
  Play("key Down\nkey Return\nwait 5\nkey Escape\nwait 5\nkey Escape\nwait 5");

  Lua("assert(gmenu.GM_InputName(0x1000000A, 0, 'ミラ'))");
  Play("wait 10\nkey Down\nkey Right\nkey Return\nwait 5");
  const CGameMenu* grid = FindGameMenu("Input");
  ASSERT_TRUE(grid);
  for (int32_t column = 0; column < grid->ColumnCount(); ++column) EXPECT_EQ(ColumnOf("Input", column).ItemCount(), 0);
  // The Return pressed in the empty grid added nothing to the name that the call passed in.
  EXPECT_EQ(CampMenu_EntryText(), "ミラ"_sjis);
  EXPECT_THAT(folder.log(), HasSubstr("G:\\data\\btItem.dat is not found."));
}

/// A shop front as a script runs it: each counter hands over to the script, which opens its list and gives the front
/// back once the list has closed.
struct ShopFront : TaleTest {
  ShopFront() {
    // The inner loop takes a Result of 0 for no choice yet, 1 opens the buying list, any other
    // positive value the selling list, and a negative one leaves the shop. Result goes back to 0
    // at the end of each round, since any other value would end the next wait at once.
    WriteTale(
        "_include '_sounds' function labels.top() gmenu.GM_ClearItemList() gmenu.GM_AddItemList(0x03000001) "
        "gmenu.GM_Store() while true do repeat idle() until GetVar 'Result' ~= 0 "
        "local counter = GetVar 'Result' if counter < 0 then break end print('counter', counter) "
        "if counter == 1 then say('Kohaku', 'Fresh tonight!') gmenu.GM_Buy() else gmenu.GM_Sell() end idle() "
        "gmenu.GM_Restore() print('restored') "
        "SetVar('Result', 0) end print('left the shop') while true do idle() end end");
    velmo::get_user_data()->set_money(500);
    Play("wait 10");
  }
};

TEST_F(ShopFront, TheFrontComesBackAfterEachList) {
  const size_t before = folder.log().size();
  Play("key Return\nwait 30");  // 買う
  SaveShot(game.picture(), "camp-store-speaks");
  Play("key Return\nwait 10");
  EXPECT_THAT(ActiveMenuWindow->GetItem().text, HasSubstr("Honey Bun"));
  Play("key Escape\nwait 10");
  // The script prints this only after GM_Restore, so the front's window can be compared from here
  // on.
  ASSERT_THAT(folder.log().substr(before), HasSubstr("restored"));
  EXPECT_EQ(ActiveMenuWindow, FindGameMenu("Shop")->ColumnWindow());

  Play("key Down\nkey Return\nwait 10\nkey Down\nkey Return\nwait 10");  // 売る, and -やめる- in its list
  // And then the front itself.
  Play("key Escape\nwait 10");
  // One unbroken piece of the log: nothing else was printed between the second counter and the way
  // out.
  EXPECT_THAT(folder.log().substr(before), HasSubstr("counter\t2\r\nrestored\r\nleft the shop"));
  EXPECT_TRUE(GameMenuList.empty());
}

TEST_F(CampMenus, TheQuantitiesStandBesideTheListAndLeaveItsHeaderUncovered) {
  // The selling list is made from what the player owns, so the bun appears in it even though the
  // shop's own list is cleared.
  velmo::get_user_data()->add_items(honey_bun, 2);
  Lua("gmenu.GM_ClearItemList() assert(gmenu.GM_Sell())");
  Play("wait 10\nkey Return\nwait 10");
  ASSERT_EQ(ActiveRow(), " 1枚売る"_sjis);
  SaveShot(game.picture(), "camp-sell-first-row");
  // The window with the focus is a column of the quantity menu; that menu's parent is the list it
  // stands beside.
  const auto owner =
      std::ranges::find_if(GameMenuList, [](const auto& menu) { return menu->HasColumn(ActiveMenuWindow); });
  ASSERT_NE(owner, GameMenuList.end());
  const CGameMenu* list = (*owner)->parent;
  ASSERT_TRUE(list);
  const math::Rect quantities = ActiveMenuWindow->OuterRect();
  // The gap between the two frames may be anything from nothing to one cell.
  EXPECT_GE(quantities.left, list->BackgroundWindow()->OuterRect().right);
  EXPECT_LE(quantities.left - list->BackgroundWindow()->OuterRect().right, GameMenuCellWidth());
  // Level with the row it is for.
  const auto row = list->ColumnWindow(0)->GetItemRect(0);
  ASSERT_TRUE(row);
  EXPECT_LE(std::abs(ActiveMenuWindow->ListRect().top - row->top), GameMenuRowHeight() / 2);
}

TEST_F(CampMenus, AClickTypesTheCellUnderThePointerAndRestoringAsksInAWideWindow) {
  Lua("assert(gmenu.GM_InputName(0x1000000A, 0, 'ミラ'))");
  Play("wait 10");
  ASSERT_TRUE(FindGameMenu("Input"));
  ClickRow(ColumnOf("Input", 7), 2);
  EXPECT_EQ(CampMenu_EntryText(), "ミラ"_sjis + ColumnOf("Input", 7).GetItem(2).text);
  EXPECT_EQ(ColumnOf("Input", 7).current, 2);
  // The narrow columns overlap their neighbours' frames.
  ClickRow(ColumnOf("Input", 9), 3);
  EXPECT_EQ(ColumnOf("Input", 9).current, 3);
  // ミラ is two characters and each click added one. The length counts characters, not bytes: in
  // Shift JIS ミラ alone takes four bytes.
  EXPECT_EQ(CampMenu_EntryLength(), 4);

  ClickRow(ColumnOf("OkName", 0), 1);  // 元に戻す
  Play("wait 5");
  ASSERT_TRUE(ActiveMenuWindow);
  EXPECT_EQ(ActiveRow(), "いいえ"_sjis);
  EXPECT_EQ(ActiveMenuWindow->size.width, static_cast<int32_t>(20 * GameMenuCellWidth()));
  Play("key Up\nkey Return\nwait 5");
  EXPECT_EQ(CampMenu_EntryText(), "ミラ"_sjis);
}

}  // namespace
