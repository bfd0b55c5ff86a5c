/*
 * Drives the camp's screens for units through script calls, keys and clicks: carrying items,
 * status, summon levels, fusion, farewell and renaming. The results are read from the rows of the
 * open menus, the script variables Result and Code, and the player's data. UnitScreens sets up a
 * party of three before each test, and TwoUnitBattle answers for a running battle where the status
 * view needs one. A unit's figure is loaded by a worker, so pictures that show it are compared
 * only after WaitForPreview, and WaitingFile holds such a load open for as long as a test wants.
 */
#include <fcntl.h>
#include <gmock/gmock.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "app/camp/camp_tale.h"
#include "base/files/resource_path.h"
#include "camp/data/camp_data.h"
#include "camp/frame/camp_screen.h"
#include "camp/frame/camp_units.h"
#include "camp/name/name_entry.h"
#include "camp/queries/game_queries.h"
#include "camp/queries/menu_queries.h"
#include "camp/shop/shop.h"
#include "camp/status/status_arrows.h"
#include "camp/support/battle_stub.h"
#include "camp/units/unit_preview.h"
#include "device/font/user_icon.h"
#include "device/support/pictures.h"
#include "gamedata/player/user_dat.h"
#include "menu/tree/menu_tree.h"
#include "platform/files/drives.h"
#include "platform/math/measure.h"
#include "script/variables/variables.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// The low byte of each id is the race that UnitScreens adds: 0x0A is 10, 0x14 is 20 and 0x1E is
// 30.
constexpr int32_t mira = 0x1000000A, tobin = 0x10000014, kohaku = 0x1000001E;
constexpr int32_t lamp_oil = 0x06000001, brass_wick = 0x05000001;

/// Two of the player's units and one enemy in a running battle; the player's phase accepts every selection.
struct TwoUnitBattle : BattleStub {
  std::shared_ptr<gamedata::battle_unit_t> find_unit(int32_t unit_id, const char*) override {
    // Kohaku is in the party but not in this battle, so she gets null like any unknown id.
    return unit_id == mira || unit_id == tobin || unit_id == enemy ? unit_handle(unit_id) : nullptr;
  }
  // The enemy is added only when the filter has the bit for the other side; without it the list is
  // the player's two.
  std::vector<int32_t> units(int32_t filter, const char*) override {
    return filter & gamedata::unit_filter::other_side ? std::vector{mira, tobin, enemy} : std::vector{mira, tobin};
  }
  // Keeps the order of the selections, so that a test can tell which steps reached the battle.
  bool select_unit(int32_t unit_id, const char*) override {
    selected.push_back(unit_id);
    return true;
  }
  // Base, current and shown level differ on purpose, so that each can be recognised in the status
  // row: 4, 3 and then 5 for Mira, or 2 for the others. One shown level lies above the current one
  // and the other below, which gives both colours of the arrow.
  gamedata::unit_info_t info(const gamedata::battle_unit_t& unit) override {
    const int32_t id = id_of(unit);
    return {.unit_id = id,
            .level = 3,
            .shown_level = id == mira ? 5 : 2,
            .base_level = 4,
            .full_name = id == mira    ? "Mira"
                         : id == tobin ? "Tobin"
                                       : "Moth"};
  }
  gamedata::unit_detail_t detail(const gamedata::battle_unit_t& unit) override {
    return {.info = info(unit), .ground_move_base = 4, .ground_move = 3};
  }

  static constexpr int32_t enemy = 0x04000001;
  std::vector<int32_t> selected;
};

struct UnitScreens : CampTale {
  /// The party as the story has met it.
  UnitScreens() {
    // Called for what it does to the party, not for its result. The tests rely on these three
    // being there and on this order in the lists.
    for (const int32_t race : {10, 20, 30}) User().unit_of(race);
  }

  static velmo::user_dat_t& User() { return *velmo::get_user_data(); }

  /// Lets the figure's worker finish and the main thread take its result.
  void WaitForPreview() {
    PlayUntil([] { return !UnitPreview_IsLoading(); });
    Play("wait 2");
  }

  // Copies the texts of one column from top to bottom. A menu that is not open gives an empty
  // list, just like a column without rows, so check the menu or the size before using front() or
  // an index. The column itself has to exist.
  static std::vector<std::string> Rows(const char* screen, int32_t column = 0) {
    std::vector<std::string> rows;
    if (CGameMenu* menu = FindGameMenu(screen)) {
      for (const auto& row : menu->ColumnWindow(column)->Items()) rows.push_back(row->text);
    }
    return rows;
  }
};

TEST_F(UnitScreens, PreparingHandsAnItemToAUnitAndTakesItBack) {
  User().add_items(lamp_oil, 2);
  Lua("gmenu.GM_Studio(true)");
  // From the first of seven rows, Up wraps to the last, so two presses reach row 5.
  Play("wait 5\nkey Up\nkey Up\nkey Return\nwait 10");  // 準備する
  ASSERT_TRUE(FindGameMenu("UnitSelect"));
  EXPECT_EQ(ActiveRow(), "Mira Wickfield");
  Play("key Return\nwait 5");
  EXPECT_EQ(ActiveRow(), "持っていく"_sjis);
  Play("key Return\nwait 5");
  ASSERT_TRUE(FindGameMenu("EquipCarry"));
  EXPECT_THAT(ActiveRow(), HasSubstr("Lamp Oil"));
  Play("key Return\nwait 5");
  // Carrying takes the item out of the stock: 2 - 1 = 1. Putting it away below makes it 2 again.
  EXPECT_EQ(User().item_counts(lamp_oil).stock, 1);
  EXPECT_THAT(User().find_unit(mira)->items(), ElementsAre(lamp_oil));
  EXPECT_THAT(ActiveRow(), HasSubstr("  1 /  1 /[ffff20]  1"));
  EXPECT_THAT(Rows("Read"), testing::Contains(HasSubstr("Lamp Oil")));
  WaitForPreview();
  SaveShot(game.picture(), "camp-carry");

  Play("key Escape\nwait 5\nkey Down\nkey Return\nwait 5");  // しまう
  EXPECT_THAT(ActiveRow(), HasSubstr("Lamp Oil"));
  SaveShot(game.picture(), "camp-put-away");
  Play("key Return\nwait 5");
  EXPECT_EQ(User().item_counts(lamp_oil).stock, 2);
  EXPECT_TRUE(User().find_unit(mira)->items().empty());
  // With nothing left to put away, the first row becomes a notice and the cursor stands on the row
  // that closes the list.
  EXPECT_EQ(ActiveRow(), "-やめる-"_sjis);
  EXPECT_EQ(Rows("EquipCarry").front(), "何も持っていません"_sjis);
  Play("key Return\nwait 5");
  EXPECT_EQ(ActiveRow(), "しまう"_sjis);
  Play("key Down\nkey Return\nwait 5");
  EXPECT_EQ(ActiveRow(), "Mira Wickfield");
}

TEST_F(UnitScreens, TheStatusViewOutsideABattleShowsOneUnitUntilItIsCancelled) {
  // No Play comes between the two calls, so the second has to replace a view that has not yet had
  // a turn.
  Lua("gmenu.GM_StatusMenu(0x10000014)");
  Lua("assert(gmenu.GM_StatusMenu(0x1000000A))");  // in place of the first
  Play("wait 10");
  EXPECT_EQ(GetVar("Code"), mira);
  // Result stays 0 while the view is open and becomes -100 once it is cancelled; Code names the
  // unit shown.
  EXPECT_EQ(GetVar("Result"), 0);
  EXPECT_TRUE(CampUnits_List().empty());
  const auto skills = Rows("Read");
  ASSERT_FALSE(skills.empty());
  EXPECT_THAT(skills.front(), testing::StartsWith("{0e}Glimmer         "));  // the basic skill is not listed
  EXPECT_EQ(ActiveRow(), "<<      技      >>"_sjis);
  SaveShot(game.picture(), "camp-status");

  Play("key End\nwait 2\nkey Down\nwait 5");  // no stepping without a battle
  EXPECT_EQ(GetVar("Code"), mira);
  EXPECT_EQ(ActiveRow(), "<<     道具     >>"_sjis);
  // Three rows, one for each place to carry an item, all of them empty.
  EXPECT_THAT(Rows("Read"), ElementsAre("－－－"_sjis, "－－－"_sjis, "－－－"_sjis));
  Play("key Escape\nwait 5");
  EXPECT_EQ(GetVar("Result"), -100);
  EXPECT_FALSE(FindGameMenu("Read"));
  EXPECT_EQ(CampIconReferences(), 0);
}

TEST_F(UnitScreens, AnUnknownUnitShowsQuestionMarks) {
  // No unit has the id 0. The view opens all the same and fills its fields with question marks.
  Lua("gmenu.GM_StatusMenu(0)");
  Play("wait 5");
  EXPECT_THAT(Rows("Status"), testing::Contains("Ｌｖ??"_sjis));
  EXPECT_THAT(Rows("Read"), ElementsAre("？？？？？　　　　???"_sjis));
  CGameMenu* status = FindGameMenu("Status");
  ASSERT_TRUE(status);
  for (const int32_t column : {0, 1})
    EXPECT_EQ(status->TitleWindow(column)->GetItem(0).text, "[ffffff]？？？？？"_sjis);
}

TEST_F(UnitScreens, ASummonLevelIsFixedForOneUnitAndForAll) {
  User().find_unit(tobin)->set_level(3);
  Lua("gmenu.GM_Studio(true)");
  Play("wait 5\nkey Up\nkey Up\nkey Up\nkey Return\nwait 10");  // 召喚レベル
  EXPECT_EQ(ActiveRow(), "Mira Wickfield");
  Play("key Down\nkey Return\nwait 5");  // Tobin, level 3
  ASSERT_TRUE(FindGameMenu("FixLevel"));
  // One row above the levels, the levels 3, 2 and 1 from the top down, and one row below them: 1 +
  // 3 + 1 = 5. Two steps down from row 0 therefore reach level 2.
  EXPECT_EQ(Rows("FixLevel").size(), 5u);
  // The colour marks the setting in force. Before any level is fixed that is row 0, and after the
  // choice it is the row of level 2.
  EXPECT_THAT(ActiveRow(), HasSubstr("[ffff20]"));
  Play("key Down\nkey Down\nkey Return\nwait 5");  // Lv 2
  EXPECT_EQ(User().find_unit(tobin)->fix_level(), 2);
  EXPECT_THAT(Rows("FixLevel")[2], HasSubstr("[ffff20]"));
  SaveShot(game.picture(), "camp-summon-level");
  Play("key Escape\nwait 5");
  EXPECT_FALSE(FindGameMenu("FixLevel"));

  // The list of units still has its cursor on Tobin. One step up is Mira, and the next is the row
  // for the whole party.
  Play("key Up\nkey Up\nkey Return\nwait 5");  // 全員まとめて
  ASSERT_TRUE(FindGameMenu("FixLevel"));
  Play("key Down\nkey Down\nkey Return\nwait 5");  // Lv 2, above Mira's 1
  EXPECT_EQ(ActiveRow(), "全員の召喚レベルをなるべく「Ｌｖ2」に近い値にしました"_sjis);
  // Mira is only level 1, so the nearest that she can get to the chosen 2 is 1.
  EXPECT_EQ(User().find_unit(mira)->fix_level(), 1);
  EXPECT_EQ(User().find_unit(tobin)->fix_level(), 2);
  SaveShot(game.picture(), "camp-summon-all");
  Play("key Return\nwait 5");
  EXPECT_FALSE(FindGameMenu("FixLevel"));
}

TEST_F(UnitScreens, ALevelBeyondAnyThatTheGameReachesListsTheFirst999) {
  User().find_unit(tobin)->set_level(INT32_MAX);
  Lua("gmenu.GM_Studio(true)");
  Play("wait 5\nkey Up\nkey Up\nkey Up\nkey Return\nwait 10");  // 召喚レベル
  Play("key Down\nkey Return\nwait 5");                         // Tobin
  ASSERT_TRUE(FindGameMenu("FixLevel"));
  const std::vector<std::string> rows = Rows("FixLevel");
  // Row n holds level 1000 - n, from 999 in row 1 to 1 in row 999, with one more row at each end.
  // Without the limit the list would try to hold INT32_MAX levels.
  ASSERT_EQ(rows.size(), 1u + 999u + 1u);
  EXPECT_THAT(rows[1], HasSubstr("Ｌｖ999"_sjis));
  EXPECT_THAT(rows[999], HasSubstr("Ｌｖ 1"_sjis));
  Play("key Escape\nwait 5\nkey Up\nkey Up\nkey Return\nwait 5");  // 全員まとめて
  ASSERT_TRUE(FindGameMenu("FixLevel"));
  EXPECT_EQ(Rows("FixLevel").size(), 1u + 999u + 1u);
}

TEST_F(UnitScreens, AFusionShowsItsPairAndChangesNoUnit) {
  User().find_unit(mira)->set_level(4);
  Lua("gmenu.GM_Studio()");
  Play("wait 5\nkey Return\nwait 10");  // 合成する
  ASSERT_TRUE(FindGameMenu("ResultMix"));
  Play("key Return\nwait 5");  // Mira as main
  // The cursor stays on Mira after she is taken, so a second Return picks her again and is
  // refused. The notice needs a Return of its own before the cursor can move to Tobin.
  Play("key Return\nwait 5");  // Mira again
  EXPECT_EQ(ActiveRow(), "すでに選択済みです"_sjis);
  Play("key Return\nwait 5\nkey Down\nkey Return\nwait 5");  // Tobin as sub
  ASSERT_TRUE(FindGameMenu("SkillSelect"));
  EXPECT_THAT(Rows("ResultMix", 2), ElementsAre("　CocoonLv2"_sjis));  // kind 0 names the fused unit
  SaveShot(game.picture(), "camp-fusion-skill");
  Play("key Return\nwait 5");
  EXPECT_EQ(ActiveRow(), "-ＯＫ-"_sjis);
  SaveShot(game.picture(), "camp-fusion-confirm");
  Play("key Return\nwait 5");
  EXPECT_THAT(ActiveRow(), HasSubstr("繭になった"_sjis));
  Play("key Return\nwait 5");
  CGameMenu* units = FindGameMenu("UnitSelect");
  ASSERT_TRUE(units);
  EXPECT_EQ(units->owner_data[camp_slot::mode], 1);
  // The message speaks of a cocoon, yet both units keep their levels: the 4 set above, and Tobin's
  // 1.
  EXPECT_EQ(User().find_unit(mira)->base_level(), 4);
  EXPECT_EQ(User().find_unit(tobin)->base_level(), 1);
}

TEST_F(UnitScreens, GivingUpTheCapturedUnitEndsTheScriptsFarewell) {
  Lua("gmenu.GM_SetingUnit()");
  // Values left over from some earlier screen: GM_LeaveUnit has to clear both as it opens, or the
  // script would take them for an answer.
  SetVar("Result", 5);
  SetVar("Code", 5);
  Lua("assert(gmenu.GM_LeaveUnit())");  // in place of the other
  // The menu is counted before any Play, so the first list has to be gone by the time the second
  // call returns.
  EXPECT_EQ(std::ranges::count(GameMenuList, "UnitSelect", [](const auto& menu) { return menu->name; }), 1);
  EXPECT_EQ(GetVar("Result"), 0);
  EXPECT_EQ(GetVar("Code"), 0);
  Play("wait 10");
  ASSERT_TRUE(FindGameMenu("UnitSelect"));
  // Escape does not close this list at once but asks first, with the cursor on No.
  Play("key Escape\nwait 5");
  EXPECT_EQ(ActiveRow(), "いいえ"_sjis);
  SaveShot(game.picture(), "camp-farewell");
  Play("key Up\nkey Return\nwait 5");
  EXPECT_FALSE(FindGameMenu("UnitSelect"));
  EXPECT_EQ(GetVar("Result"), -100);
  EXPECT_EQ(GetVar("Code"), 0);
}

TEST_F(UnitScreens, AFarewellPutsTheItemsBackAndKeepsTheUnit) {
  // The wick goes from the stock to Mira, so a stock of 1 at the end can only come from the
  // farewell putting it back.
  User().add_items(brass_wick, 1);
  ASSERT_TRUE(User().find_unit(mira)->carry_item(brass_wick));
  Lua("assert(gmenu.GM_LeaveUnit())");
  Play("wait 10\nkey Return\nwait 5");
  EXPECT_EQ(ActiveRow(), "いいえ"_sjis);
  Play("key Up\nkey Return\nwait 5");
  EXPECT_EQ(GetVar("Code"), mira);
  // Result is -100 here as it is after giving up, so a script has to look at Code: the unit's id
  // after a farewell, 0 when none was chosen.
  EXPECT_EQ(GetVar("Result"), -100);
  EXPECT_THAT(ActiveRow(), HasSubstr("さようなら"_sjis));
  EXPECT_EQ(User().item_counts(brass_wick).stock, 1);
  EXPECT_TRUE(User().find_unit(mira));
}

TEST_F(UnitScreens, NoOrACancelKeepsTheUnitAndGoesBackToTheList) {
  Lua("assert(gmenu.GM_LeaveUnit())");
  Play("wait 10");
  // The question opens on No, so Return answers with it, while Escape cancels the question. Both
  // have to lead back to the same row.
  for (const char* answer : {"key Return", "key Escape"}) {
    Play("key Return\nwait 5");
    ASSERT_EQ(ActiveRow(), "いいえ"_sjis);
    Play(std::string(answer) + "\nwait 5");
    EXPECT_EQ(ActiveRow(), "Mira Wickfield") << answer;
  }
  EXPECT_TRUE(User().find_unit(mira));
  EXPECT_THAT(CampUnits_List(), ElementsAre(mira, tobin, kohaku));
}

TEST_F(UnitScreens, ThePartyRefusesEveryUnitAndCocoonsNeverFinish) {
  Lua("gmenu.GM_Studio()");
  Play("wait 5\nkey Down\nkey Return\nwait 10\nkey Return\nwait 5");
  EXPECT_EQ(ActiveRow(), "これ以上お供にできません"_sjis);
  // The three units and one more row; the refusal has removed nobody.
  EXPECT_EQ(FindGameMenu("UnitSelect")->ColumnWindow(0)->ItemCount(), 4);
  const size_t before = folder.log().size();
  Lua("print('cocoon', gmenu.GM_CocoonFinal())");
  EXPECT_THAT(LogSince(before), HasSubstr("cocoon\tfalse"));
  EXPECT_THAT(CampUnits_List(), ElementsAre(mira, tobin, kohaku));
}

TEST_F(UnitScreens, InABattleTheStatusViewStepsThroughThePlayersUnits) {
  // The test hands this to nobody: the status view has to find it as the running battle, so it is
  // made before the view opens and lives until the test ends.
  TwoUnitBattle battle;
  Lua("gmenu.GM_StatusMenu(0x04000001)");  // not one of the player's: shown, and stepping starts at the first
  Play("wait 10");
  EXPECT_THAT(CampUnits_List(), ElementsAre(mira, tobin));
  EXPECT_EQ(ActiveRow(), "<<      技      >>"_sjis);
  // The enemy's levels from info(): base 4, current 3, shown 2. The last arrow has the colour for
  // a fall, and Mira's 3 to 5 below has the one for a rise.
  EXPECT_THAT(Rows("Status"), testing::Contains("Ｌｖ 4 →  3 [40b0ff]→  2"_sjis));
  EXPECT_THAT(Rows("Status", 1), testing::Contains("　陸移動：4 [40b0ff]→ 3"_sjis));
  SaveShot(game.picture(), "camp-status-battle");

  Play("key End\nwait 2");
  EXPECT_EQ(GetVar("Code"), tobin);
  Play("key End\nwait 2");  // past the last
  EXPECT_EQ(GetVar("Code"), mira);
  EXPECT_THAT(Rows("Status"), testing::Contains("Ｌｖ 4 →  3 [ff7040]→  5"_sjis));
  Play("key Home\nwait 2");  // before the first
  EXPECT_EQ(GetVar("Code"), tobin);
  // Three steps, three selections. Opening the view on the enemy selected nobody.
  EXPECT_THAT(battle.selected, ElementsAre(tobin, mira, tobin));

  const math::Point left = math::centre(StatusLeftArrow());
  Play(fmt::format("click {} {}\nwait 2", left.x, left.y));
  EXPECT_EQ(GetVar("Code"), mira);
  Play("key Escape\nwait 5");
  EXPECT_EQ(GetVar("Result"), -100);
}

TEST_F(UnitScreens, TheFigureFollowsTheCursorAndAClosingListLeavesNoLoader) {
  constexpr uint32_t black = 0xFF000000;
  // The part of the picture where the figure is drawn. If it were black throughout, no figure
  // would have arrived.
  const math::Rect corner{860, 440, 1000, 570};
  Lua("gmenu.GM_LeaveUnit()");
  // The cursor goes over Mira, Tobin, Mira and Tobin again without a pause. Whatever order the
  // loads finish in, the figure has to be that of the last.
  Play("wait 1\nkey Down\nkey Up\nkey Down");  // over Mira and Tobin, faster than the loads
  WaitForPreview();
  EXPECT_EQ(CampUnits_Current(), tobin);
  EXPECT_FALSE(RegionIs(game.picture(), corner, black));
  SaveShot(game.picture(), "camp-figure");

  Play("key Down\nwait 1");  // Kohaku, in her amber fur
  WaitForPreview();
  constexpr uint32_t amber = 0xFFE8902A;
  EXPECT_TRUE(RegionHas(game.picture(), corner, amber, 12));
  SaveShot(game.picture(), "camp-figure-kohaku");

  Lua("gmenu.GM_Studio()");  // closes the list, whatever its worker is doing
  // Opens the list of units again from the third command and leaves it after a single wait, so
  // that its loader has hardly begun.
  Play("wait 2\nkey Down\nkey Down\nkey Return\nwait 1\nkey Escape\nwait 2");
  EXPECT_FALSE(FindGameMenu("UnitSelect"));
  EXPECT_FALSE(UnitPreview_IsLoading());
}

/// Makes the file a pipe that nobody writes yet, so that whoever reads it waits until `Release`. The folders above it
/// that are links into the sample become folders of their own first, so that the sample stays as it is.
class WaitingFile {
 public:
  // Works from the root downwards. For root/a/b/file, where a is a link, a becomes a folder full
  // of links; b is then a link inside it and gets the same treatment in the next round.
  WaitingFile(const std::filesystem::path& root, const std::filesystem::path& file) {
    namespace fs = std::filesystem;
    const fs::path inside = file.parent_path().lexically_relative(root);
    // A path outside the root gives an empty relative path or one that begins with "..". Stopping
    // here keeps the loop from changing folders that do not belong to the test.
    if (inside.empty() || *inside.begin() == "..") {
      ADD_FAILURE() << file << " lies outside " << root;
      return;
    }
    fs::path folder = root;
    for (const fs::path& part : inside) {
      folder /= part;
      // A folder that is already the test's own stays as it is. For a link, the target has to be
      // read before the link is removed.
      if (!fs::is_symlink(folder)) continue;
      const fs::path target = fs::read_symlink(folder);
      fs::remove(folder);
      fs::create_directory(folder);
      for (const fs::directory_entry& entry : fs::directory_iterator(target))
        fs::create_symlink(entry.path(), folder / entry.path().filename());
    }
    // Only a link may be removed below, since removing it leaves the sample's file alone. A file
    // that does not exist ends here as well.
    if (!fs::is_symlink(file)) {
      ADD_FAILURE() << file << " is not a link into the sample";
      return;
    }
    fs::remove(file);
    // The path is kept only if the pipe was made, and an empty path turns Release into a no-op.
    if (mkfifo(file.c_str(), 0600) == 0) path_ = file;
    EXPECT_FALSE(path_.empty()) << "no pipe at " << file;
  }
  // Also lets the reader go when a failed assertion leaves the test early.
  ~WaitingFile() { Release(); }

  /// Lets a reader that waits in its opening through, to an empty file.
  void Release() const {
    if (path_.empty()) return;
    // Without O_NONBLOCK this would itself wait for a reader. With it, opening succeeds if a
    // reader is already waiting and fails at once if there is none. Closing straight away gives
    // the reader the end of the file.
    const int writer = open(path_.c_str(), O_WRONLY | O_NONBLOCK);
    if (writer >= 0) close(writer);
  }

 private:
  std::filesystem::path path_;
};

TEST_F(UnitScreens, AWorkerStillBusyWhenItsListClosesIsWaitedForAtTheEnd) {
  const auto figure = platform::host_path(GetResourcePath(ResourceKey::Sprite, GameData_GetAppearance(mira).figure));
  ASSERT_TRUE(figure);
  // The pipe has to be in place before the list opens, because the list starts loading Mira's
  // figure at once.
  const WaitingFile waiting(folder.program(), *figure);
  Lua("gmenu.GM_LeaveUnit()");
  Play("wait 2");  // Over Mira, whose worker now waits for her figure.
  ASSERT_TRUE(UnitPreview_IsLoading());
  Lua("gmenu.GM_Studio()");  // Closes the list, which waits five seconds.
  Play("wait 2");
  EXPECT_FALSE(FindGameMenu("UnitSelect"));
  EXPECT_TRUE(UnitPreview_IsLoading()) << "kept, not let loose";
  // This has to come before finish(), which waits for the worker; the worker would otherwise still
  // be waiting for someone to open the pipe.
  waiting.Release();
  game.finish();
  EXPECT_FALSE(UnitPreview_IsLoading());
}

TEST_F(UnitScreens, RenamingOpensTheNameEntryForTheUnit) {
  Lua("gmenu.GM_Studio()");
  Play("wait 5\nkey Down\nkey Down\nkey Return\nwait 5\nkey Down\nkey Return\nwait 5");
  ASSERT_TRUE(FindGameMenu("Input"));
  // The slot carries the id of the unit being renamed, here the second row of the list.
  EXPECT_EQ(FindGameMenu("OkName")->owner_data[camp_slot::mode], tobin);
  EXPECT_EQ(FindGameMenu("Input")->parent, FindGameMenu("UnitSelect"));
  // The pointer glides to 決定 over the grid, which takes the focus only from the player's own moves.
  Play("wait 30");
  EXPECT_EQ(ActiveRow(), "決定"_sjis);

  // Typing in the grid, whose windows are modal, and then clicking 決定 beside it.
  ClickRow(ColumnOf("Input", 7), 0);
  // When a unit is renamed the entry starts out empty, so the one click is the whole text.
  EXPECT_EQ(CampMenu_EntryText(), "く"_sjis);
  ClickRow(ColumnOf("OkName", 0), 2);
  Play("wait 5");
  EXPECT_EQ(ActiveRow(), "いいえ"_sjis);
  Play("key Up\nkey Return\nwait 5");
  EXPECT_FALSE(FindGameMenu("Input"));
  EXPECT_EQ(ActiveRow(), "Tobin Ashby");
}

// The camp keeps its data files, the shop's list and total, the name entry and the place in its list of units for a
// game, and its icon sheet while a screen is open. A game that ends in the camp leaves none of them to a later one in
// the process, which reads the files of its own installation.
TEST_F(UnitScreens, AGameThatEndsInTheCampLeavesNothingOfItToTheNext) {
  Lua("assert(gmenu.GM_LeaveUnit())");
  Play("wait 10\nkey Down\nwait 5\nkey Escape\nwait 5");
  // The list is closed by now, but its place is remembered. This and the assertions below make
  // sure that each value is set in the first game, or finding it empty in the second would prove
  // nothing.
  ASSERT_EQ(CampUnits_Current(), tobin);
  User().set_money(500);
  Lua("gmenu.GM_ClearItemList() gmenu.GM_AddItemList(0x03000001) assert(gmenu.GM_Buy())");
  Play("wait 10\nkey Return\nwait 10\nkey Return\nwait 10\nkey Escape\nwait 5");
  ASSERT_GT(CampMenu_GetBuyMoney(), 0);
  Lua("assert(gmenu.GM_InputName(0x1000000A, 0, 'ミラ'))");
  Play("wait 10");
  ASSERT_EQ(CampMenu_EntryText(), "ミラ"_sjis);
  ASSERT_EQ(GameData_GetDefaultName(10, 0), "ミラ"_sjis);
  ASSERT_GT(CampIconReferences(), 0);

  // The first game has already read its default names, as asserted above. Only a second game that
  // reads the file anew can notice that it is gone.
  WithoutDataFile("gmDefaultName.dat");
  game.finish();
  ASSERT_TRUE(Start());
  Play("wait 1");
  EXPECT_EQ(CampUnits_Current(), 0);
  EXPECT_EQ(CampMenu_GetBuyMoney(), 0);
  EXPECT_THAT(CampMenu_ItemList(), testing::IsEmpty());
  EXPECT_EQ(CampMenu_EntryText(), "");
  EXPECT_EQ(GameData_GetDefaultName(10, 0), "エラー３"_sjis) << "this installation has no default names";
  Lua("gmenu.GM_Studio()");
  Play("wait 10");
  // Exactly one: the reference that the first game held when it ended is not counted on top.
  EXPECT_EQ(CampIconReferences(), 1);
  EXPECT_TRUE(GetUserIconSheet().file_name);
}

}  // namespace
