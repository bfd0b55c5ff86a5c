/*
 * Drives the battle functions from Lua and compares what they return or log with the battle, user
 * data and layers on the C++ side. The fixture first writes sample tables to its folder. A test
 * then starts a battle with btl_initialize_, and where it needs units, PlaceBothSides adds them
 * before the battle is run, captured or released. The battle process, the grid and the user data
 * are reached through free functions rather than through the fixture, so the destructor resets
 * them for the next test.
 */
#include <gmock/gmock.h>

#include "base/process/process_stack.h"
#include "battle/grid/grid.h"
#include "battle/port/port.h"
#include "battle/system/system.h"
#include "battle/unit/units.h"
#include "bindings/support/script_api_test.h"
#include "device/support/graphics_test.h"
#include "gamedata/player/user_dat.h"
#include "gamedata/support/tables.h"
#include "gamedata/tables/units.h"
#include "scenario/picture/scene_visuals.h"
#include "world/core/process.h"

using testing::HasSubstr;
using testing::Not;

namespace {

using namespace velmo::battle;

/// Scripts that start and end battles. The stage is built here as its script would build it.
class BattleScripts : public ScriptApiTest {
 protected:
  // The tables must be there before a test body runs, because PlaceBothSides looks up units 10 and
  // 20 in them.
  BattleScripts() { WriteSampleTables(folder); }
  // Members are destroyed after this body, so the processes are released while the graphics device
  // still exists.
  ~BattleScripts() override {
    ReleaseAllProcesses();
    velmo::grid::clear_grid();
    velmo::reset_user_data();
  }

  // Needs a battle already started by btl_initialize_. A failed ASSERT_NE leaves just this helper,
  // and the calling test goes on without units.
  void PlaceBothSides() {
    const auto battle = port::find_battle();
    ASSERT_NE(battle, nullptr);
    const auto user = velmo::get_user_data();
    // The context carries a raw pointer to the battle, so the local handle has to stay in scope
    // while both units are made.
    const unit::creation_context_t context{battle.get(), battle->units};
    // Unit 10 is the user's own record, looked up in the user data, whereas unit 20 below gets a
    // record made for the occasion. They stand on neighbouring cells, (0, 0) and (1, 0).
    battle->units->add(velmo::pre_shared::make<unit::pc_unit_t>(context, user->unit_of(10), velmo::find_unit_info(10),
                                                                velmo::grid::grid_i{0, 0}, 2, 0,
                                                                std::vector<int32_t>{}));
    battle->units->add(velmo::pre_shared::make<unit::unit_t>(context, 2, user->make_unit(20, 1, 2, false, 1),
                                                             velmo::find_unit_info(20), velmo::grid::grid_i{1, 0}, 0, 0,
                                                             std::vector<int32_t>{}));
  }

  HeadlessGraphics graphics{{320, 180}};
};

TEST_F(BattleScripts, WithoutABattleEachFunctionSaysSoAndGivesItsDefault) {
  // The defaults are not uniform: without a battle btl_run_ answers true, while the visibility and
  // the capture answer false, and the result is -3.
  EXPECT_EQ(Eval("btl_result_(), btl_script_name(), btl_is_visible(), btl_run_(), btl_capture_(nil, 0, 1)"),
            "-3 battle false true false");
  Lua("btl_set_active(true) btl_call_('x') btl_look_unit_(0x10000001, 1) btl_release_(1) btl_terminate()");
  const std::string log = folder.log();
  // The number in parentheses is part of the expected text and differs among these three
  // functions, so a change to it in the log fails the test.
  EXPECT_THAT(log, HasSubstr("battle/btPortImpl(62): error: Battle is not started. btl_script_name"));
  EXPECT_THAT(log, HasSubstr("battle/btPortImpl(61): error: Battle is not started. btl_is_visible"));
  EXPECT_THAT(log, HasSubstr("battle/btPortImpl(60): error: Battle is not started. btl_run_"));
  EXPECT_THAT(log, HasSubstr("(60): error: Battle is not started. btl_terminate"));
  // btl_release_(1) was among the calls above, and its 1 must not have become the result.
  EXPECT_EQ(Eval("btl_result_()"), "-3") << "a release without a battle decides nothing";
}

TEST_F(BattleScripts, AScriptStartsRunsAndReleasesABattle) {
  EXPECT_EQ(Eval("btl_initialize_(1, false, false)"), "true");
  PlaceBothSides();
  // The result is -2 from the start of the battle until something decides it, and running the
  // battle does not change that.
  EXPECT_EQ(Eval("btl_is_visible(), btl_is_active(), btl_result_()"), "false false -2");
  EXPECT_EQ(Eval("btl_run_()"), "true");
  EXPECT_EQ(Eval("btl_is_visible(), btl_is_active(), btl_result_()"), "true true -2");
  EXPECT_EQ(TopProcessName(), "Battle");
  // btl_set_visible without an argument hides the battle, as the next line shows.
  Lua("btl_set_visible() btl_set_active(false)");
  EXPECT_EQ(Eval("btl_is_visible(), btl_is_active()"), "false false");
  EXPECT_EQ(Eval("btl_release_(0)"), "true");
  EXPECT_EQ(port::find_battle(), nullptr);
  // The 0 is what btl_release_ was given. It can still be read although find_battle already
  // returns null.
  EXPECT_EQ(Eval("btl_result_()"), "0") << "the last result stays";
}

TEST_F(BattleScripts, AReleaseKeepsADecisionAlreadyMade) {
  Lua("btl_initialize_(3, false, false)");
  PlaceBothSides();
  // The decision of -1 comes before the release with 1. The release finds the battle decided, so
  // its own value is dropped.
  port::find_battle()->decide(-1, 2);
  Lua("btl_release_(1)");
  EXPECT_EQ(Eval("btl_result_()"), "-1");
}

// The first start takes a snapshot of the user data, and a start with true as its third argument
// puts it back. Money goes from 100 to 5 during the battle and is 100 again after the retry.
TEST_F(BattleScripts, ARetryStartsFromTheDataOfTheFirstStart) {
  velmo::get_user_data()->set_money(100);
  Lua("btl_initialize_(1, false, false)");
  velmo::get_user_data()->set_money(5);
  Lua("btl_terminate()");
  EXPECT_EQ(Eval("btl_initialize_(1, false, true)"), "true");
  EXPECT_EQ(velmo::get_user_data()->money(), 100);
  // Once the snapshot is erased, a retry has nothing to restore, so the 7 set next stays as it is.
  Lua("btl_terminate() btl_erase_retry()");
  velmo::get_user_data()->set_money(7);
  Lua("btl_initialize_(1, false, true)");
  EXPECT_EQ(velmo::get_user_data()->money(), 7) << "an empty snapshot leaves the data alone";
}

TEST_F(BattleScripts, ACaptureMakesALayerAndLeavesTheProcessAsItWas) {
  Lua("btl_initialize_(1, false, false)");
  PlaceBothSides();
  // Taken before the captures, so that a reference which a capture takes and does not give back
  // shows up as a higher count below.
  const int references = port::find_battle()->process()->RefCount();
  EXPECT_EQ(Eval("btl_capture_('snap', 3, 0.5), btl_capture_(nil, 0, 1)"), "true true");
  EXPECT_NE(FindLayer("snap"), nullptr);
  EXPECT_NE(FindLayer("Battle"), nullptr) << "without a name, the core's";
  EXPECT_EQ(port::find_battle()->process()->RefCount(), references);
  Lua("btl_terminate()");
  EXPECT_EQ(port::find_battle(), nullptr);
}

TEST_F(BattleScripts, ALookAtAnUnknownReferenceDoesNothing) {
  Lua("btl_initialize_(1, false, false)");
  PlaceBothSides();
  // Covers a unit reference and a label that do not exist, and nil as the name to call. All of
  // them have to be ignored without a complaint in the log.
  Lua("btl_look_unit_(0x20000001, 1) btl_look_label_('nowhere', 1) btl_call_(nil) btl_speak_group_(1, 3)");
  EXPECT_THAT(folder.log(), Not(HasSubstr("error")));
}

TEST_F(BattleScripts, NamesAndCommentsComeFromTheBattleTexts) {
  EXPECT_EQ(Eval("id_to_name(10), id_to_comment(10)"), "Mira An apprentice lamplighter.");
  // Ids without a text give empty strings. Three of them joined by blanks leave the two blanks
  // expected here.
  EXPECT_EQ(Eval("id_to_name(0x0400000A), id_to_name(0x1400000A), id_to_comment(0x7FFFFFFF)"), "  ");
}

TEST_F(BattleScripts, TheDifficultyCanBeSetOnlyToASelectableOne) {
  EXPECT_EQ(Eval("can_btl_difficulty(1), set_btl_difficulty(1), get_btl_difficulty()"), "true true 1");
  // A refused difficulty leaves the previous one in force, so the answer is still 1 after trying
  // 77.
  EXPECT_EQ(Eval("can_btl_difficulty(77), set_btl_difficulty(77), get_btl_difficulty()"), "false false 1");
  EXPECT_EQ(Eval("IsSkipBattle(), IsSkipTrain()"), "false false");
}

TEST_F(BattleScripts, WrongArgumentsRaiseTheBindingsError) {
  // btl_run_ takes no arguments, so one too many is an error that names the function.
  EXPECT_THAT(ErrorOf("btl_run_(1)"), HasSubstr("btl_run_"));
}

}  // namespace
