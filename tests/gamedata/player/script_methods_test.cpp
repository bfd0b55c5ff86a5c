/*
 * Drives the player's data through its script methods and compares the results as text, with a few
 * checks made directly on the C++ objects. The fixture keeps `user` and `hero` as script globals,
 * so the steps of a test build on each other and their order matters. The last tests let go of
 * these globals, since a reference from the script keeps the data alive across a reset.
 */
#include "gamedata/passive/passive_table.h"
#include "gamedata/player/party_test.h"
#include "gamedata/script/game_reset.h"

namespace velmo {
namespace {

using testing::HasSubstr;

struct UserDataScript : PartyTest {
  UserDataScript() {
    Lua("user = user_data(); hero = user:unit(10); list = function(t) return table.concat(t, ',') end");
  }

  /// Each step works on what the earlier ones left.
  static void Expect(std::initializer_list<std::pair<const char*, const char*>> steps) {
    for (const auto& [expressions, values] : steps) EXPECT_EQ(Eval(expressions), values) << expressions;
  }
};

// The add methods return what was really added: taking 100 from 1 gives -1, and the default amount
// is 1. Item 5 has a total of 1 after the stock call, so a huge addition yields 998 and stops at
// 999. Later two are carried and 7 in stock make 9; taking away 2^31 removes only the 7 in stock.
TEST_F(UserDataScript, KeepsMoneyAndItemsWithinTheirLimits) {
  Expect(
      {{"user:get_money(), user:add_money(), user:add_money(-100), user:set_money(1200000)", "0 1 -1 999999"},
       {"user:add_money(2^31 - 1), user:add_money(1e30), user:get_money()", "0 0 999999"},
       {"user:set_max_map_level(0), user:get_level_cap(), user:get_exp_cap()", "1 5 100"},
       {"user:add_item_count(9, 5), user:add_item_count(0, 5), user:add_item_stock_count(5)", "1 0 1"},
       {"user:add_item_total_count(5, 2^31 - 1), user:set_item_total_count(5, 5)", "998 5"},
       {"hero:carry_item(5), hero:carry_item(5), user:set_item_stock_count(5, 7), user:item(5).total", "true true 7 9"},
       {"user:add_item_count(5, -2^31), user:items()[5].rental, user:item(5).stock", "-7 2 0"},
       {"user:item(6).total, user:items()[6], user:items()[0]", "0 nil nil"}});
}

// The setters return whether the level in force changed. Fixing level 8 gives the cap 5 instead of
// the earlier 3, hence true, and lifting it leaves 5, hence false. `set_base_level` may pass the
// cap and moves the experience along: from 100 down to 59, the most for level 3, then up to 210,
// where level 7 begins. Adding 2^31 - 1 levels saturates.
TEST_F(UserDataScript, MovesLevelAndExperienceTogether) {
  Expect({{"hero:add_exp(9), hero:add_exp(), hero:get_level(), hero:get_remain_exp()", "false true 2 20"},
          {"hero:set_exp(99), hero:get_level(), hero:get_next_exp()", "true 4 100"},
          {"hero:add_exp(2^31 - 1), hero:get_level(), hero:get_exp(), hero:get_remain_exp()", "true 5 100 0"},
          {"hero:add_exp(5), hero:get_exp()", "false 100"},
          {"hero:set_fix_level(3), hero:get_level(), hero:get_base_level(), hero:vital().hp", "true 3 5 61"},
          {"hero:set_fix_level(8), hero:reset_fix_level(), hero:get_level()", "true false 5"},
          {"hero:set_base_level(3), hero:get_exp(), hero:set_base_level(7), hero:get_exp()", "true 59 true 210"},
          {"hero:add_base_level(2^31 - 1), hero:get_level(), hero:get_next_exp()", "true 2147483647 0"},
          {"hero:set_exp(35), hero:get_level(), hero:set_exp(-4), hero:get_level(), hero:get_exp()", "true 3 true 1 0"},
          {"user:const_unit(30):set_base_level(4), user:const_unit(30):add_exp(50)", "false false"}});
}

// Item 5 raises 61 hp by 2 + 61 * 0.5 = 32.5. A unit of race 10 carries three items at most, so
// item 6 is refused until one goes back. Indices begin at 1, which is why 0 fails. Returning an
// item puts it into stock again, while erasing it also lowers the total, here of item 7 from 2 to
// 1. A ground bonus of -8 on a base of 4 leaves 1, not a negative move.
TEST_F(UserDataScript, DerivesTheStatusFromCarriedItems) {
  Lua("user:add_item_count(5, 3); user:add_item_count(7, 2); user:add_item_count(6); hero:set_base_level(3)");
  Expect({{"hero:status().vital.hp, hero:limit().mp, hero:status().offensive.physical", "61 32 8"},
          {"hero:carry_item(9), hero:carry_item(5), hero:equip_status().vital.hp, hero:vital().hp",
           "false true 32.5 93.5"},
          {"list(hero:skills()), list(hero:specials())", "1,2,3 77"},
          {"hero:carry_item(7), hero:carry_item(5), hero:carry_item(6), list(hero:items())", "true true false 5,7,5"},
          {"hero:equip_move().ground, hero:move_power().ground, hero:move_power().jump", "-8 1 0"},
          {"hero:return_item_id(5), hero:return_item_index(0), hero:return_item_index(3)", "true false false"},
          {"hero:carry_item(6), hero:sort_items(), list(hero:items())", "true nil 7,5,6"},
          {"hero:erase_item_index(1), user:item(7).total, user:item(7).stock, hero:move_power().ground", "true 1 1 4"},
          {"hero:return_all_items(), user:item(5).stock, hero:vital().hp, list(hero:skills())", "true 3 61 1,2"},
          {"user:unit(20):carry_item(7), user:unit(20):move_power().fly, user:unit(20):move_power().ground",
           "true true 0"},
          {"user:const_unit(30):get_max_item_count(), user:const_unit(40):get_max_item_count()", "1 0"}});
  // The id of a kept unit is 0x10000000 plus its race, here 10.
  EXPECT_EQ(get_user_data()->find_unit(0x1000000A)->basic_skill()->id, 2);
}

TEST_F(UserDataScript, AnItemThatReservesSkillsLeavesTheUnitOnlyThose) {
  // Item 7 reserves skills 3 and 1, and one that the table lacks.
  WriteDocument(folder, "btPassive", R"({"5": [[3, 3]], "7": [[34, 3], [34, 99], [34, 1]]})");
  // Without this, a passive table that was already read would hide the document just written.
  passiveinf::unload_passive_table();
  Lua("user:add_item_count(5); user:add_item_count(7); hero:set_base_level(3)");
  // Item 5 adds skill 3 to the unit's own 1 and 2. Item 7 then leaves out 2, which it does not
  // reserve, and returning it brings 2 back.
  Expect({{"hero:carry_item(5), list(hero:skills())", "true 1,2,3"},
          {"hero:carry_item(7), list(hero:skills())", "true 1,3"},
          {"hero:return_item_id(7), list(hero:skills())", "true 1,2,3"}});
  EXPECT_EQ(get_user_data()->find_unit(0x1000000A)->basic_skill()->id, 2);
}

TEST_F(UserDataScript, KnowsWhoIsInTheParty) {
  // The lists come out sorted and without the 0. The pair {20, 0} makes 20 a dead unit, but asking
  // for exactly that pair gives false, as its second part is 0.
  get_user_data()->record = {{0, 20, 10}, {{10, 30}, {20, 0}}};
  Expect(
      {{"user:is_exist(10), user:is_exist(20), user:set_exist(20, false), #user:all_units()", "true false false 1"},
       {"user:set_exist(20, 1), user:all_units()[1]:race(), user:unit(20):get_level()", "true 20 2"},
       {"hero:set_exist(nil), #user:exist_units(), user:is_exist(10)", "nil 1 false"},
       {"user:set_exist(30, true), user:set_exist(99, true), user:unit(30), user:const_unit(99)", "true false nil nil"},
       {"user:set_max_map_level(4), user:const_unit(30):get_level(), user:const_unit(30, 2):is_exist()", "4 4 true"},
       {"hero:id(), user:const_unit(30):id(), hero:is_for_pc(), hero:element()", "268435466 0 true 4"},
       {"list(user:latest_dead_units()), list(user:dead_units()), user:is_latest_dead_unit(0)", "10,20 10,20 false"},
       {"user:is_dead_unit_ex(10, 30), user:is_dead_unit_ex(20, 0), user:is_dead_unit(20)", "true false true"}});
}

TEST_F(UserDataScript, MakesUnitsThatAreNotKept) {
  const auto user = get_user_data();
  user->set_max_map_level(4);
  // The arguments 6 and 2 lead to the row {30, 6, 7} and so to level 7, while 6 and 1 lead to {30,
  // 1, 3} and level 3. With the fourth argument true the level is 4, as set for the map above.
  EXPECT_EQ(user->make_unit(30, 6, 2, false, 0)->level(), 7);
  EXPECT_EQ(user->make_unit(30, 6, 1, false, 0)->level(), 3);
  EXPECT_EQ(user->make_unit(30, 6, 2, true, 0)->level(), 4);
  EXPECT_EQ(user->make_unit(10, 6, 2, true, 2)->id(), 0);

  const unit_dat_ptr first = user->const_unit(30), second = user->const_unit(40);
  // This use makes 30 more recent than 40, so the unit made next pushes out 40 and not 30. Holding
  // `second` keeps the old unit alive, so a new one cannot turn up at the same address.
  EXPECT_EQ(user->const_unit(30), first);
  user->const_unit(30, 9);
  EXPECT_EQ(user->const_unit(30), first);
  EXPECT_NE(user->const_unit(40), second);
}

TEST_F(UserDataScript, RefusesWrongCalls) {
  EXPECT_THAT(ErrorOf("user.get_money()"), HasSubstr("no obejct. no augument."));
  EXPECT_THAT(ErrorOf("user.get_money(hero)"),
              HasSubstr("no obejct. type mismatch. class velmo::user_dat_t != class velmo::unit_dat_t"));
  // `carry_item` is bound for `carriable_t`, so the message names that class and not `unit_dat_t`.
  EXPECT_THAT(ErrorOf("hero.carry_item(user, 1)"), HasSubstr("class velmo::carriable_t != class velmo::user_dat_t"));
  // The count has no default here, unlike that of `add_item_stock_count`.
  EXPECT_THAT(ErrorOf("user:set_item_stock_count(5)"), HasSubstr("number expected"));
}

TEST_F(UserDataScript, AResetLetsGoOfTheDataAndTheTables) {
  // Both globals must go first: either would keep the data, and with it the tables, beyond the
  // reset.
  Lua("user:set_money(50); user:const_unit(30); user, hero = nil");
  const std::weak_ptr tables = get_common_info();
  battle::port::reset_game();
  EXPECT_TRUE(tables.expired());
  EXPECT_EQ(Eval("user_data():get_money(), #user_data():all_units()"), "0 0");
}

TEST_F(UserDataScript, DataKeptAcrossAResetIsFreedThoughItMadeNewUnits) {
  const std::weak_ptr old = get_user_data();
  Lua("hero = nil");
  // `user` still holds the old data, which therefore outlives this reset and can go on making
  // units.
  battle::port::reset_game();
  EXPECT_NE(old.lock()->unit_of(10), nullptr);
  // Clearing the global alone frees nothing until Lua collects its garbage, so the data is checked
  // only after the next reset.
  Lua("user:const_unit(30); user = nil");
  battle::port::reset_game();
  EXPECT_TRUE(old.expired());
}

}  // namespace
}  // namespace velmo
