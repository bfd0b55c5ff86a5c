/*
 * Calls the camp menu functions of the gmenu table without a party, checking the shop list, the
 * default names and the notice for a joining unit. The data files that the name functions read are
 * written by the test itself.
 */
#include <gmock/gmock.h>

#include "bindings/support/script_api_test.h"
#include "camp/data/camp_data.h"
#include "camp/shop/shop.h"
#include "platform/text/sjis.h"
#include "script/variables/variables.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// The camp data is unloaded after each test, so what was read from one test's folder does not
// reach the next.
struct CampMenuApi : ScriptApiTest {
  ~CampMenuApi() override { GameData_UnloadCampData(); }
};

TEST_F(CampMenuApi, TheShopListTakesWholeNumbersAndTheTotalStartsAtZero) {
  // Fractions are cut towards zero, so 3.9 becomes 3 and -2.5 becomes -2. Duplicates stay in the
  // list, in the order they were added.
  Lua("gmenu.GM_ClearItemList() gmenu.GM_AddItemList(3.9) gmenu.GM_AddItemList(-2.5) gmenu.GM_AddItemList(3)");
  EXPECT_THAT(CampMenu_ItemList(), ElementsAre(3, -2, 3));
  EXPECT_EQ(Eval("gmenu.GM_GetBuyMoney()"), "0");
  EXPECT_THAT(ErrorOf("gmenu.GM_AddItemList('herb')"), HasSubstr("error in function 'GM_AddItemList'."));
}

TEST_F(CampMenuApi, DefaultNamesAndTheJoiningNoticeAnswerWithoutAParty) {
  CampDefaultNames names{20, {}};
  // Of unit 20's names just index 3 is filled in, which makes the outcome of the random choice
  // below predictable.
  sjis::to_field(names.names[3], "Tobin");
  folder.write("data\\btItem.dat", std::string(16, '\0'));
  folder.write("data\\gmInputName.dat", std::string(71, '\0'));
  // The file is the struct's bytes as they lie in memory, so a change to the layout of
  // CampDefaultNames changes the file as well.
  folder.write("data\\gmDefaultName.dat", std::string_view(reinterpret_cast<const char*>(&names), sizeof names));
  EXPECT_EQ(
      Eval("gmenu.GM_GetUnitDefName(20.7, 3.2), gmenu.GM_GetRandomUnitDefName(20), gmenu.GM_GetUnitDefName(20, 11)"),
      "Tobin Tobin ");
  EXPECT_EQ(Eval("gmenu.GM_AddUnit(1, 'Kohaku'), gmenu.GM_AddUnit(2)"), "0 0");
  EXPECT_THAT(ErrorOf("gmenu.GM_AddUnit('x')"), HasSubstr("error in function 'GM_AddUnit'."));
  EXPECT_EQ(Eval("gmenu.GM_GetInputName()"), "");
}

}  // namespace
