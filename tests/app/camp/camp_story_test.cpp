#include <fmt/format.h>
#include <gmock/gmock.h>

#include <string>
#include <utility>

#include "app/camp/camp_tale.h"
#include "app/support/game_test.h"
#include "battle/port/port.h"
#include "battle/system/system.h"
#include "camp/units/unit_preview.h"
#include "device/support/pictures.h"
#include "gamedata/player/user_dat.h"
#include "menu/tree/menu_tree.h"
#include "menu/window/window_list.h"
#include "platform/text/sjis.h"
#include "script/host/script_error.h"
#include "script/stack/scripts.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

constexpr int32_t mira = 0x1000000A, tobin = 0x10000014;
constexpr int32_t honey_bun = 0x03000001, lamp_oil = 0x06000001;

/// The sample's chapter from a new game, skipped by holding Ctrl as far as the camp.
class CampStory : public GameTest {
 protected:
  static velmo::user_dat_t& User() { return *velmo::get_user_data(); }

  static std::string ActiveRow() {
    return ActiveMenuWindow && ActiveMenuWindow->FindItem(ActiveMenuWindow->current) ? ActiveMenuWindow->GetItem().text
                                                                                     : std::string();
  }

  /// Skips to the next choice of the story, which is no camp screen, and lets it come to rest.
  void SkipToChoice() {
    Play("down Ctrl");
    PlayUntil([] { return ActiveMenuWindow != nullptr && GameMenuList.empty(); });
    Play("up Ctrl\nwait 20");
  }

  /// Moves the cursor of the story's choice down to the answer, and takes it.
  void Pick(std::string_view answer) {
    for (int step = 0; step < 8 && ActiveRow().find(answer) == std::string::npos; ++step) Play("key Down\nwait 2");
    ASSERT_THAT(ActiveRow(), HasSubstr(answer));
    Play("key Return\nwait 30");
  }

  void ClickRow(CMenuWindow& window, int32_t row) {
    const auto rect = window.GetItemRect(row);
    ASSERT_TRUE(rect);
    Play(fmt::format("click {} {}\nwait 2", (rect->left + rect->right) / 2, (rect->top + rect->bottom) / 2));
  }

  /// Backs out of the camp's inner screens until the top menu has the focus again.
  void BackToTopMenu() {
    const auto top_menu_active = [] {
      return ActiveMenuWindow && ActiveMenuWindow->ItemCount() == 7 &&
             ActiveMenuWindow->GetItem(0).text.find("合成する"_sjis) != std::string::npos;
    };
    for (int step = 0; step < 6 && !top_menu_active(); ++step) Play("key Escape\nwait 10");
    ASSERT_TRUE(top_menu_active());
  }

  void ReachCamp() {
    StartNewGame();
    SkipToChoice();  // at the gate
    Play("key Return\ndown Ctrl");
    PlayUntil([] { return FindGameMenu("Input") != nullptr; });
    Play("up Ctrl\nwait 20");
    ASSERT_EQ(GetCurrentScriptLabel(), "camp");
  }

  void Shot(std::string_view name) { SaveShot(game.picture(), name); }

  std::string LogSince(size_t before) const { return folder.log().substr(before); }
};

TEST_F(CampStory, ThePartyShopsGetsReadyAndSetsOff) {
  size_t before = folder.log().size();
  ReachCamp();
  EXPECT_EQ(User().money(), 200);

  // Kohaku's book: she has written "ミラ", and the player adds the rest, "・ウィック", from the grid.
  ASSERT_TRUE(FindGameMenu("Input"));
  for (const auto& [row, column] : {std::pair{5, 31}, {2, 17}, {4, 21}, {4, 28}, {2, 22}}) {
    ClickRow(ColumnOf("Input", column), row);
  }
  Play("wait 10");
  Shot("story-name");
  ClickRow(ColumnOf("OkName", 0), 2);  // 決定
  Play("wait 5");
  Shot("story-name-confirm");
  Play("key Up\nkey Return\nwait 10");
  ASSERT_FALSE(FindGameMenu("Input"));
  Play("wait 5");
  EXPECT_THAT(LogSince(before), HasSubstr("Name entered: " + "ミラ・ウィック"_sjis));
  SkipToChoice();
  Play("wait 60");
  Shot("story-camp");

  // Kohaku's stall: two honey buns and a flask of lamp oil, then one bun sold back.
  before = folder.log().size();
  Pick("Visit Kohaku's stall");
  SkipToChoice();
  Pick("Buy");
  ASSERT_FALSE(GameMenuList.empty());
  EXPECT_THAT(ActiveRow(), HasSubstr("Brass Wick"));
  Play("key Down\nkey Down\nwait 5");
  EXPECT_THAT(ActiveRow(), HasSubstr("Honey Bun"));
  Play("key Return\nwait 5\nkey Up\nwait 5");
  EXPECT_EQ(ActiveRow(), " 2枚買う"_sjis);
  Shot("story-buy");
  Play("key Return\nwait 5\nkey Down\nkey Down\nwait 5");
  EXPECT_THAT(ActiveRow(), HasSubstr("Lamp Oil"));
  Play("key Return\nwait 5\nkey Return\nwait 5");
  EXPECT_EQ(User().item_counts(honey_bun).stock, 2);
  EXPECT_EQ(User().item_counts(lamp_oil).stock, 1);
  EXPECT_EQ(User().money(), 120);
  Play("key Escape");

  SkipToChoice();
  Pick("Sell");
  EXPECT_THAT(ActiveRow(), HasSubstr("Honey Bun"));
  Play("key Return\nwait 5");
  Shot("story-sell");
  Play("key Return\nwait 5");
  EXPECT_EQ(User().item_counts(honey_bun).stock, 1);
  EXPECT_EQ(User().money(), 135);
  Play("key Escape");
  SkipToChoice();
  Pick("That is all");
  SkipToChoice();
  EXPECT_THAT(LogSince(before), HasSubstr("Money after the stall: 135 (paid 80)"));

  // Getting ready: the lamp oil goes to Mira, Tobin is called at level 1, and a fusion of the two is looked at.
  before = folder.log().size();
  Pick("Get ready together");
  Play("key Up\nkey Up\nkey Return\nwait 10");  // 準備する
  EXPECT_EQ(ActiveRow(), "Mira Wickfield");
  Play("key Return\nwait 5\nkey Return\nwait 5");  // 持っていく
  EXPECT_THAT(ActiveRow(), HasSubstr("Lamp Oil"));
  Play("key Return\nwait 5");
  EXPECT_THAT(User().find_unit(mira)->items(), ElementsAre(lamp_oil));
  PlayUntil([] { return !UnitPreview_IsLoading(); });
  Play("wait 30");
  Shot("story-carry");
  BackToTopMenu();

  Pick("召喚レベル"_sjis);
  Pick("Tobin");
  ASSERT_TRUE(FindGameMenu("FixLevel"));
  Pick("Ｌｖ 1"_sjis);
  EXPECT_EQ(User().find_unit(tobin)->fix_level(), 1);
  Shot("story-summon-level");
  BackToTopMenu();

  Pick("合成する"_sjis);
  ASSERT_TRUE(FindGameMenu("ResultMix"));
  Play("key Return\nwait 5\nkey Down\nkey Return\nwait 10");  // Mira, and Tobin beside her
  ASSERT_TRUE(FindGameMenu("SkillSelect"));
  Shot("story-fusion");
  BackToTopMenu();

  BackToTopMenu();
  Play("key Escape");
  SkipToChoice();
  EXPECT_THAT(LogSince(before), HasSubstr("Mira carries [Lamp Oil], summon level 0"));
  EXPECT_THAT(LogSince(before), HasSubstr("Tobin carries [], summon level 1"));

  // Mira's status, both of its pages: her skills, and what she carries.
  Pick("See how everyone is");
  SkipToChoice();
  Pick("Myself");
  ASSERT_TRUE(FindGameMenu("Read"));
  Shot("story-status");
  Play("key Down\nwait 5");
  EXPECT_EQ(ActiveRow(), "<<     道具     >>"_sjis);
  Shot("story-status-items");
  Play("key Escape");
  SkipToChoice();

  Pick("Set off");
  Play("down Ctrl");
  EndTheBattle(1);
  PlayUntil([] { return GetCurrentScriptLabel() == "ending"; });
  EXPECT_EQ(User().money(), 135);
  EXPECT_EQ(User().item_counts(honey_bun).stock, 1);
  PlayUntil([] { return GetScriptFileFromTop(0) == "title"; });
  Play("up Ctrl");
  EXPECT_EQ(ScriptErrorCount, 0);
}

TEST_F(CampStory, TheGardenBattleComesBackToCampAfterADefeatOrARetreatStartsOverOnRetryAndIsWon) {
  ReachCamp();
  Play("key Return\nwait 5\nkey Up\nkey Return");  // Kohaku's spelling of the name
  SkipToChoice();
  for (const int32_t result : {-1, 0}) {
    Pick("Set off");
    Play("down Ctrl");
    EndTheBattle(result);
    Play("up Ctrl");
    SkipToChoice();
    EXPECT_THAT(ActiveRow(), HasSubstr("Visit Kohaku's stall")) << "back at camp after " << result;
  }

  // Trying again starts the battle over with the party as it set off.
  Pick("Set off");
  Play("down Ctrl");
  PlayUntil([] { return velmo::battle::port::find_battle() != nullptr; });
  const std::weak_ptr<velmo::battle::system_t> first = velmo::battle::port::find_battle();
  const int32_t money = User().money();
  User().set_money(money + 1000);
  first.lock()->decide(2, 0, true);
  PlayUntil([&] {
    const auto battle = velmo::battle::port::find_battle();
    return battle && first.expired();
  });
  EXPECT_EQ(User().money(), money) << "the party as it set off";
  Play("up Ctrl\nwait 90");
  Shot("story-garden-battle");
  Play("down Ctrl");
  EndTheBattle(1);
  PlayUntil([] { return GetCurrentScriptLabel() == "ending"; });
  Play("up Ctrl");
  const std::string log = folder.log();
  for (const int32_t result : {-1, 0, 2, 1})
    EXPECT_THAT(log, HasSubstr(fmt::format("The garden battle ended: {}", result)));
  EXPECT_EQ(ScriptErrorCount, 0);
}

}  // namespace
