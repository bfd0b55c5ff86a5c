/*
 * Checks what the camp's queries answer and change, first on the player's own data and at the end
 * on a running battle. The fixture writes a few small record files, and the answers come from
 * these together with the player's money, stock and units. Expected values are reckoned from the
 * fixture's numbers, so a changed record can move results in several tests. While a battle stub
 * lives, questions about units go to it instead.
 */
#include "camp/queries/game_queries.h"

#include <gmock/gmock.h>

#include <limits>

#include "base/support/game_folder.h"
#include "camp/queries/menu_queries.h"
#include "camp/support/battle_stub.h"
#include "gamedata/rules/active_table.h"
#include "gamedata/rules/skills.h"
#include "gamedata/support/tables.h"
#include "gamedata/tables/experience.h"
#include "gamedata/tables/ids.h"
#include "gamedata/tables/items.h"
#include "gamedata/tables/units.h"
#include "gamedata/text/text_table.h"

namespace {

using testing::ElementsAre;

// A player's unit id is 0x10000000 plus its race id: race 10 gives 0x1000000A and race 20 gives
// 0x10000014.
constexpr int32_t mira = 0x1000000A;   // main, present, with a second record from level 5
constexpr int32_t tobin = 0x10000014;  // main, obscure, absent, flies
constexpr int32_t herb = 7, charm = 9, sheet = 0x03000001, sheet_2 = 0x03000002;
constexpr int32_t share_skill = 3, plain_skill = 4, basic_skill = 1;

/// A party of two main races and one other, over tables small enough to reckon with by hand. The level cap is 5 and a
/// main unit carries two items.
struct GameQueries : testing::Test {
  GameQueries() {
    using namespace velmo;
    // The 40.7 reads back as 40 HP, without its fraction, and the rest as 16 SP, 12 attack and 9
    // mind. The base move of 4, 2, 5 reads back as ground 4, water 2 and jump 2.
    const bt_race_t walker{.race_id = 10,
                           .level_key = -1,
                           .element = 4,
                           .base_move = {4, 2, 5},
                           .status_base = {40.7f, 16, 12, 9},
                           .flags = 0x101};
    // Two records share this race and differ in their level key, yet the unit list must name Mira
    // once.
    bt_race_t walker_later = walker;
    walker_later.level_key = 5;
    const bt_race_t flyer{.race_id = 20,
                          .initial_level = 2,
                          .element = 1,
                          .base_move = {0, 3, 0x7FFFFFFF},
                          .summon_miasma_base = 4,
                          .summon_miasma_per_level = 1,
                          .flags = 0x3};
    // Race 40 is main only from level 3 on, so that the player's data keeps no unit of it.
    WriteRecords(folder, "btRace",
                 {walker,
                  walker_later,
                  flyer,
                  {.race_id = 30, .level_key = 1},
                  {.race_id = 40, .level_key = -1},
                  {.race_id = 40, .level_key = 3, .flags = race_flag::main}});
    // The last number of a skill entry is the level from which the unit knows it, so the plain
    // skill comes at level 4. Of the `specials`, the 0 is passed over and 77 is shown as the
    // ability.
    WriteRecords<bt_unit_t>(folder, "btUnit",
                            {{.race_id = 10,
                              .image_no = -12,
                              .image_scale = 1.5f,
                              .specials = {0, 77},
                              .skills = {{{basic_skill, 1, 1}, {share_skill, 1, 1}, {plain_skill, 1, 4}}}},
                             {.race_id = 20, .image_no = 3, .image_scale = 1}});
    WriteRecords<skill_record_t>(folder, "btSkill",
                                 {{.id = basic_skill, .flags = skill_flag::basic},
                                  {.id = share_skill,
                                   .element = own_element,
                                   .cost = 10,
                                   .flags = skill_flag::cost_of_hp | skill_flag::cost_of_maximum},
                                  {.id = plain_skill, .element = 3, .cost = 5}});
    // These are totals, so going from level 3 to level 4 takes 60 - 30 = 30. The table reaches one
    // level beyond the cap.
    WriteRecords<bt_exp_t>(folder, "btExp", {{1, 0}, {2, 10}, {3, 30}, {4, 60}, {5, 100}, {6, 150}});
    // The order of the records counts: the item list follows it, which puts the charm (9) before
    // the herb (7). Flag 1 holds the charm's stock to a single piece.
    WriteRecords<bt_item_t>(
        folder, "btItem",
        {{.item_id = 1}, {.item_id = charm, .flags = 1}, {.item_id = herb}, {.item_id = sheet}, {.item_id = sheet_2}});
    // Entry 45 sets how many items a unit carries, and entry 66 sets the level cap.
    WriteConfig(folder, {{45, "2"}, {66, "5"}});
    gamedata::GetUnits(0);  // the camp lists the party before it asks about anyone, and that makes its units
  }
  // Money, stock and units live outside the fixture, so without this they would reach the next
  // test. The body runs before `folder` is destroyed.
  ~GameQueries() override { velmo::reset_user_data(); }

  GameFolder folder;
};

TEST_F(GameQueries, ListEachMainRaceOnceAsTheFilterSelects) {
  // The filter's bits work in pairs of opposites, such as 0x10 for present and 0x20 for absent. A
  // pair with neither bit set rules nobody out, and neither does one with both: 0x400 alone finds
  // nobody, but 0x2D11 also sets 0x800 and still finds Mira.
  const struct {
    int32_t filter;
    std::vector<int32_t> units;
  } cases[] = {{0, {mira, tobin}}, {0x10, {mira}}, {0x20, {tobin}}, {0x4, {mira}},    {0x8, {tobin}},        {0x2, {}},
               {0x1000, {}},       {0x200, {}},    {0x400, {}},     {0x2D11, {mira}}, {0x801, {mira, tobin}}};
  for (const auto& c : cases) EXPECT_EQ(gamedata::GetUnits(c.filter), c.units) << std::hex << c.filter;
  EXPECT_TRUE(gamedata::has_unit(tobin));
  // This would be the unit of race 30, whose record lacks the main flag.
  EXPECT_FALSE(gamedata::has_unit(0x1000001E));
}

TEST_F(GameQueries, KeepMoneyAndStockWithinTheirLimitsWhateverTheSum) {
  // A multiple of 2^32 vanishes when a sum is cut to 32 bits. Then 10 + 2^32 would stay 10 instead
  // of stopping at 999,999, and 10 - 2^32 + 5 would become 15 instead of 0.
  constexpr int64_t wraps = int64_t{1} << 32;
  const struct {
    int32_t money;
    int64_t delta;
    int32_t result;
  } cases[] = {{10, 1'500'000, 999'999}, {10, -15, 0}, {10, wraps, 999'999}, {10, -wraps + 5, 0}, {10, 5, 15}};
  for (const auto& c : cases) {
    gamedata::set_money(c.money);
    GameData_AddMoney(c.delta);
    EXPECT_EQ(GameData_GetMoney(), c.result) << c.delta;
  }
  // Setting is held to the same ceiling as adding.
  gamedata::set_money(1'500'000);
  EXPECT_EQ(GameData_GetMoney(), 999'999);

  // The result is the stock after the limit: 3 charms become 1, and item 0 cannot be stocked at
  // all.
  EXPECT_EQ(gamedata::set_item_stock(charm, 3), 1);
  EXPECT_EQ(gamedata::set_item_stock(0, 3), 0);
  GameData_AddStock(herb, 5);
  // Cut to 32 bits this would add 1 and leave 6, but the full sum stops at the ceiling of 999.
  GameData_AddStock(herb, wraps + 1);
  EXPECT_EQ(gamedata::get_item_stock(herb).stock, 999);
  GameData_AddStock(herb, -wraps);
  EXPECT_EQ(gamedata::get_item_stock(herb).stock, 0);
  GameData_AddStock(herb, 4);
  // Room is the limit less the stock: 999 - 4 = 995 for the herb, 1 - 1 = 0 for the charm.
  EXPECT_EQ(GameData_GetStockRoom(herb), 995);
  EXPECT_EQ(GameData_GetStockRoom(charm), 0);

  gamedata::set_item_stock(42, 2);              // without a record
  const auto list = gamedata::get_item_list();  // by the place in the file, which a record without one precedes
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].item_id, 42);
  EXPECT_EQ(list[1].item_id, charm);
  EXPECT_EQ(list[2].item_id, herb);
  EXPECT_EQ(list[2].stock, 4);
  EXPECT_EQ(list[2].total, 4);
}

TEST_F(GameQueries, DescribeAUnitOfThePlayersData) {
  // One piece of each goes into the bag, and carrying takes it out again, so the second herb is
  // refused for lack of stock.
  gamedata::set_item_stock(sheet, 1);
  gamedata::set_item_stock(herb, 1);
  ASSERT_TRUE(gamedata::carry_item(mira, herb));
  ASSERT_TRUE(gamedata::carry_item(mira, sheet));
  EXPECT_FALSE(gamedata::carry_item(mira, herb));  // nothing left in the bag
  EXPECT_EQ(gamedata::set_level(mira, 3), 3);
  // A fixed level lies over the earned one. Level and shown level become 2, while the base level
  // and the experience stay those of level 3.
  EXPECT_TRUE(gamedata::set_fix_level(mira, 2));

  const gamedata::unit_detail_t detail = GameData_GetUnitDetail(mira);
  const gamedata::unit_info_t& info = detail.info;
  EXPECT_EQ(info.unit_id, mira);
  EXPECT_EQ(info.race_id, 10);
  // 0x15 is 1 for main, 4 for not obscure and 0x10 for present. Tobin, obscure and absent, lacks
  // the last two further down.
  EXPECT_EQ(info.flags, 0x15);
  EXPECT_EQ(info.base_element, 4);
  EXPECT_EQ(info.element, 4);
  // The herb is carried too but does not appear here; unused places hold 0.
  EXPECT_THAT(info.skill_items, ElementsAre(sheet, 0, 0));
  EXPECT_EQ(info.cocoon, -1);
  EXPECT_EQ(info.level, 2);
  EXPECT_EQ(info.shown_level, 2);
  EXPECT_EQ(info.base_level, 3);
  EXPECT_EQ(detail.exp, 30);
  // Level 4 starts at 60 and Mira has 30.
  EXPECT_EQ(detail.next_exp, 30);
  EXPECT_TRUE(detail.conditions.empty());
  EXPECT_EQ(detail.hp, 40);
  EXPECT_EQ(detail.hp_max, 40);
  EXPECT_EQ(detail.hp_base, 40);
  EXPECT_EQ(detail.sp_max, 16);
  EXPECT_EQ(detail.anger_max, 100);
  EXPECT_EQ(detail.attack, 12);
  EXPECT_EQ(detail.mind_base, 9);
  EXPECT_EQ(detail.ground_move, 4);
  EXPECT_EQ(detail.water_move_base, 2);
  EXPECT_EQ(detail.jump, 2);
  EXPECT_EQ(detail.ability, 77);

  EXPECT_EQ(gamedata::get_level(mira), 3);
  EXPECT_EQ(gamedata::get_fix_level(mira), 2);
  EXPECT_EQ(GameData_CountCarriedOf(mira, herb), 1);
  EXPECT_EQ(gamedata::count_carried(mira), 2);
  EXPECT_EQ(GameData_GetCarryCapacity(mira), 2);
  EXPECT_EQ(gamedata::get_carry_limit(), 2);

  const gamedata::unit_detail_t flyer = gamedata::get_unit_detail(tobin);
  EXPECT_EQ(flyer.info.flags, 1 << 30 | 1);  // main and flying; obscure and absent
  // The record's 0x7FFFFFFF comes out as 9.
  EXPECT_EQ(flyer.jump, 9);
  // Tobin's record gives no status, and the maximum is still at least 1.
  EXPECT_EQ(flyer.hp_max, 1);
  EXPECT_EQ(flyer.next_exp, 20);  // 30 at level 3, and it joined at 2 with 10
}

TEST_F(GameQueries, AnUnknownUnitGivesEmptyAnswers) {
  // No record has race 99, so each query must answer with an empty value instead of failing.
  constexpr int32_t nobody = 0x10000063;
  EXPECT_EQ(gamedata::get_unit_detail(nobody).hp_max, 0);
  EXPECT_EQ(gamedata::get_unit_info(nobody).unit_id, 0);
  EXPECT_TRUE(gamedata::get_unit_skills(nobody).empty());
  EXPECT_EQ(gamedata::get_skill_cost(plain_skill, nobody), 0);
  EXPECT_EQ(gamedata::set_level(nobody, 4), 0);
  EXPECT_FALSE(gamedata::set_fix_level(nobody, 4));
  // Selecting needs a battle. Without one the call returns false and logs an error that names the
  // operation.
  EXPECT_FALSE(gamedata::select_unit(mira));
  EXPECT_THAT(folder.log(), testing::HasSubstr("error: Battle is not started. gamedata::SelectUnit"));
  const gamedata::appearance_t look = gamedata::get_unit_appearance(nobody);
  EXPECT_EQ(look.figure, "");
  EXPECT_FALSE(look.articulated);
  // The scale of an unknown unit is 1, not 0.
  EXPECT_EQ(look.scale, 1);
  EXPECT_EQ(gamedata::get_summon_cost(nobody, 0).miasma, 0);
}

TEST_F(GameQueries, AnswerForSkillsFromTheirRecords) {
  // The basic skill is left out of the list, and the plain one is missing until level 4.
  EXPECT_THAT(gamedata::get_unit_skills(mira), ElementsAre(share_skill));
  gamedata::set_level(mira, 4);
  EXPECT_THAT(gamedata::get_unit_skills(mira), ElementsAre(share_skill, plain_skill));
  EXPECT_EQ(gamedata::get_skill_cost(share_skill, mira), 4);  // a tenth of its 40 HP
  EXPECT_EQ(GameData_GetItemCost(plain_skill, mira), 5);

  // A skill marked `own_element` takes the element passed in, here 5. The plain skill keeps its
  // own 3, and an unknown skill gives 0.
  EXPECT_EQ(gamedata::get_skill_element(share_skill, 5), 5);
  EXPECT_EQ(gamedata::get_skill_element(plain_skill, 5), 3);
  EXPECT_EQ(gamedata::get_skill_element(99, 5), 0);
  // A skill without a shape is still found and covers one cell at range 0; `found` tells it from a
  // skill that has no record.
  const gamedata::skill_range_t shapeless = gamedata::get_skill_range(plain_skill);
  EXPECT_TRUE(shapeless.found);
  EXPECT_EQ(shapeless.min_range, 0);
  EXPECT_EQ(shapeless.max_range, 0);
  EXPECT_EQ(shapeless.area, 1);
  EXPECT_FALSE(gamedata::get_skill_range(99).found);

  // The power in the words and colours of the battle's rules.
  WriteDocument(folder, "btText", R"({"0": {"7": "+", "8": "-", "14": "%s%s %d%%", "15": "%s%s %d%% %s%d",
                                            "70": "Mind"}})");
  WriteDocument(folder, "btActive", R"({"4": [[9], [1, 1, 4, 3, 0.2]]})");
  // Texts and rules loaded earlier are dropped, so that the next question reads the two files just
  // written.
  velmo::unload_text_table();
  velmo::reset_active_rules();
  // The rule's 0.2 is shown as 120%, its 3 as +3, and text 70 names the status. The other skill
  // has no rule and gives an empty text.
  EXPECT_EQ(gamedata::get_skill_power_text(plain_skill), "[ff4020]Mind 120% +3[]");
  EXPECT_EQ(gamedata::get_skill_power_text(share_skill), "");

  const gamedata::appearance_t look = GameData_GetAppearance(mira);
  // The image number -12 gives the figure ch012, its sign taken off and its digits filled up to
  // three. The negative number also makes the figure articulated.
  EXPECT_EQ(look.figure, "unit\\ch012");
  EXPECT_TRUE(look.articulated);
  EXPECT_EQ(look.scale, 1.5f);

  // Tobin joined at level 2: 4 + 1 miasma for each level above the first.
  EXPECT_EQ(gamedata::get_summon_cost(tobin, 0).miasma, 5);
  // A level of 0 above asks for the unit's own level; here level 4 costs 4 + 3 = 7.
  EXPECT_EQ(gamedata::get_summon_cost(tobin, 4).miasma, 7);
}

TEST_F(GameQueries, PutBackWhatTheBagHasRoomFor) {
  gamedata::set_item_stock(herb, 3);
  gamedata::set_item_stock(charm, 1);
  ASSERT_TRUE(gamedata::carry_item(mira, herb));
  ASSERT_TRUE(gamedata::carry_item(mira, charm));
  gamedata::user()->item_entry(herb) = {.total = 1000, .stock = 999, .rental = 1};  // the bag is full of herbs

  // The charm fits and goes back, but the herb finds 999 in the bag and stays, so the result is
  // false. Returning that herb by itself works even then, and a second time there is none left to
  // return.
  EXPECT_FALSE(GameData_ReturnSurplusItems(mira));
  EXPECT_THAT(gamedata::get_carried_items(mira), ElementsAre(herb));
  EXPECT_EQ(gamedata::get_item_stock(charm).stock, 1);
  EXPECT_TRUE(gamedata::return_item(mira, herb));
  EXPECT_FALSE(gamedata::return_item(mira, herb));
}

TEST_F(GameQueries, AskTheRunningBattleAboutItsUnits) {
  // Creating the stub installs it, and it goes at the end of the test, before the fixture's
  // destructor runs. It knows unit 5 alone, and its capacity is derived from the id, so the answer
  // 4 proves that the right handle arrived.
  struct Lineup final : BattleStub {
    std::vector<int32_t> units(int32_t filter, const char* operation) override {
      asked = {filter, operation};
      return {5, 6};
    }
    std::shared_ptr<gamedata::battle_unit_t> find_unit(int32_t unit_id, const char*) override {
      return unit_id == 5 ? unit_handle(5) : nullptr;
    }
    std::vector<int32_t> skills(const gamedata::battle_unit_t&) override { return {basic_skill, plain_skill}; }
    std::vector<int32_t> carried_items(const gamedata::battle_unit_t&) override { return {herb, herb}; }
    int32_t carry_capacity(const gamedata::battle_unit_t& unit) override { return id_of(unit) - 1; }
    bool select_unit(int32_t unit_id, const char* operation) override { return unit_id == 5 && operation; }

    std::pair<int32_t, std::string> asked;
  } battle;

  EXPECT_THAT(GameData_GetUnits(0x10), ElementsAre(5, 6));
  // Pairs left open arrive with both bits set, while 0x10 stays without 0x20.
  EXPECT_EQ(battle.asked.first, 0x3F1F);  // the other pairs are both
  EXPECT_EQ(battle.asked.second, "gamedata::GetUnits");
  // The basic skill is dropped from a battle unit's list as well.
  EXPECT_THAT(gamedata::get_unit_skills(5), ElementsAre(plain_skill));
  EXPECT_EQ(GameData_CountCarriedOf(5, herb), 2);
  EXPECT_EQ(GameData_GetCarryCapacity(5), 4);
  EXPECT_TRUE(gamedata::select_unit(5));
  // The player's own units are not the battle's.
  EXPECT_EQ(GameData_GetUnitInfo(mira).unit_id, 0);
  // `has_unit` goes on asking the player's data during a battle.
  EXPECT_TRUE(gamedata::has_unit(mira));
}

}  // namespace
