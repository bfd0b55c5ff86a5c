/*
 * Checks how stage scripts put units on the grid and fill the lists from which later units are
 * drawn. Opcode 7 places a unit at once, while 8 and 25 add weighted candidates for reinforcements
 * and summons. Tests that need another grid, unit table or configuration write it before calling
 * Build, because the script runs during that call. Input that cannot be used leads to a missing
 * unit or a logged message, and the rest of the script still runs.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "battle/stage/reinforcement_pools.h"
#include "battle/stage/stage_battle.h"
#include "battle/system/summon_pool.h"
#include "gamedata/config/config.h"
#include "gamedata/tables/units.h"

namespace velmo::battle {
namespace {

using ::testing::HasSubstr;

using UnitPlacement = StageBattle;

TEST_F(UnitPlacement, PlacesUnitsOnTheNearestFreeCell) {
  const auto battle = Build("[[7, 2, 1000, 0, 5, 3, 4, 0], [7, 2, 1000, 0, 5, 3, 4, 0], [7, 2, 1000, 0, 5, 3, 4, 0]]");
  const auto units = Units(*battle);
  ASSERT_EQ(units.size(), 3u);
  EXPECT_EQ(units[0]->get_cell(), (grid::grid_i{3, 4}));
  EXPECT_EQ(units[0]->facing, 0);
  EXPECT_EQ(units[0]->data->level(), 5);
  for (const auto& unit : {units[1], units[2]}) {
    const grid::grid_i c = unit->get_cell();
    // All three units ask for {3, 4}. The first gets it, and the others must stand one step away,
    // on different cells.
    EXPECT_EQ(std::abs(c.x - 3) + std::abs(c.y - 4), 1) << c.x << "," << c.y;
  }
  EXPECT_NE(units[1]->get_cell(), units[2]->get_cell());
}

TEST_F(UnitPlacement, NearestFreeCellEndsWhenNoCellWillDo) {
  LayTestGrid({"000", "000", "000"}, {"...", "...", "..."});  // Nowhere to stand.
  const auto battle = Build("[]");
  const bt_race_t* gloom = find_race_info(1000, 1);
  ASSERT_TRUE(gloom);
  // The search has to end with an unset cell, both from inside the 3 by 3 grid and from {5, 1},
  // which lies outside it.
  EXPECT_FALSE(battle->nearest_free_cell({1, 1}, gloom).is_set());
  EXPECT_FALSE(battle->nearest_free_cell({5, 1}, gloom).is_set());
}

TEST_F(UnitPlacement, NearestFreeCellReachesTheFarEndOfANarrowGrid) {
  // The only usable cell is four steps from the start on a grid one row high, so a search limited
  // by the height would stop too early.
  LayTestGrid({"00000"}, {"....G"});
  const auto battle = Build("[]");
  EXPECT_EQ(battle->nearest_free_cell({0, 0}, find_race_info(1000, 1)), (grid::grid_i{4, 0}));
}

TEST_F(UnitPlacement, UnitsThatCannotBeMadeAreNot) {
  const auto battle = Build(R"([[7, 2, 4242, 0, 5, 3, 4, 0], [7, 1, 30, -1, 0, 1, 1, 0, 100, "0x100"]])");
  EXPECT_TRUE(Units(*battle).empty());  // No such unit; a variant-only one outside a variant battle.
  EXPECT_FALSE(battle->create_unit({1, 1}, 0, 2, 4242, 0, 1, 100, 0, true));
}

TEST_F(UnitPlacement, ARaceWithoutItsLooksIsNotMade) {
  // The new table holds race 10 alone. An enemy of race 1000 therefore lacks its record, and both
  // the stage script and a direct call must refuse it.
  WriteRecords(folder, "btUnit", {bt_unit_t{.race_id = 10, .level_key = -1}});  // Race 1000 has no record.
  const auto battle = Build("[[7, 2, 1000, 0, 5, 3, 4, 0]]");
  EXPECT_TRUE(Units(*battle).empty());
  EXPECT_FALSE(battle->create_unit({1, 1}, 0, 2, 1000, 0, 1, 100, unit::flag::special, true));
}

TEST_F(UnitPlacement, AnEnemyCarriesOneItemByTheChancesOfNowAndASpecialOneBoth) {
  const auto carried = [&](std::map<int, std::string> chances, uint32_t flags) {
    WriteConfig(folder, chances);
    // Without this the chances of the previous call would stay in memory and the file just written
    // would go unread.
    unload_config_table();
    const auto battle = Build("[[7, 2, 1000, 5, 5, 3, 4, 0, 100, " + std::to_string(flags) + "]]");
    std::vector<int32_t> ids;
    for (const auto& entry : Units(*battle).at(0)->items.entries()) ids.push_back(entry.item_id);
    return ids;
  };
  constexpr int32_t first = 0x06000001, second = 0x03000001;
  // Only the chance of the second item is given, as certain. A chance left out lets nothing
  // through, as the empty map two lines below shows, while the special flag brings both items
  // without any chance.
  EXPECT_EQ(carried({{config_id::second_item_chance, "1"}}, 0), std::vector<int32_t>{second});
  EXPECT_EQ(carried({{config_id::first_item_chance, "1"}}, 0), std::vector<int32_t>{first});
  EXPECT_EQ(carried({}, 0), std::vector<int32_t>{});
  EXPECT_EQ(carried({}, unit::flag::special), (std::vector<int32_t>{first, second}));
  unload_config_table();  // The next test reads the sample's again.
}

TEST_F(UnitPlacement, ThePartysUnitComesFromTheUserDataOnce) {
  const auto battle = Build("[[7, 1, 10, -1, 0, 1, 1, 0], [7, 1, 10, -1, 0, 2, 1, 0]]");
  const auto units = Units(*battle);
  ASSERT_EQ(units.size(), 2u);
  // The first placement shares the user data's own record, so changes to it reach the party. The
  // second placement of the same unit gets a record of its own.
  EXPECT_EQ(units[0]->data, battle->user_data()->unit_of(10));
  EXPECT_NE(units[1]->data, units[0]->data);
  EXPECT_EQ(battle->start_cell, (grid::grid_i{1, 1}));
  EXPECT_TRUE(battle->placed_party.contains(10));
}

TEST_F(UnitPlacement, AUnitOfAnEventFadesIn) {
  const size_t bare = Build("[]")->suicidables.size();
  const auto battle = Build("[[7, 2, 1000, 0, 5, 3, 4, 0]]");
  // The cost of one unit is measured instead of assumed. With 5 entries for an empty stage and 2
  // per unit, two units would need 9, and the fader of the late one makes 10.
  const size_t per_unit = battle->suicidables.size() - bare;
  Run(*battle, R"([7, 2, 1000, 0, 5, 3, 4, 0, 100, "0x1", "Late"])");
  EXPECT_EQ(battle->suicidables.size(), bare + 2 * per_unit + 1);  // Its fader.
  ASSERT_TRUE(Named(*battle, "Late"));
  EXPECT_TRUE(battle->leader_mode);
  EXPECT_FALSE(battle->camera_pending);  // The stage's first unit took the camera.
}

TEST_F(UnitPlacement, WeightsAreBounded) {
  // Of the five weights for group 2 only 0.5 and 5000 are kept, and of the two summons only 0.25.
  // The invalid group 3 is logged and does not keep the group 1 entry after it from joining the
  // roster.
  const auto battle = Build(R"([
    [8, 2, 1010, 3, 0, 0.5], [8, 2, 1010, 3, 0, 0], [8, 2, 1010, 3, 0, 1e12], [8, 2, 1010, 3, 0, -1],
    [8, 2, 1010, 3, 0, 5000], [25, 0, 1030, 1, -1, 0.25], [25, 0, 1030, 1, -1, 1e300], [8, 3, 1010], [8, 1, 10, 4]
  ])");
  const std::string log = folder.log();
  EXPECT_THAT(log, HasSubstr("warning: invalid ratio. 0"));
  EXPECT_THAT(log, HasSubstr("battle/btMain(1225): warning: ratio too large. 1e+12"));
  EXPECT_THAT(log, HasSubstr("warning: ratio too large. 1e+300"));
  EXPECT_THAT(log, HasSubstr("warning: invalid ratio. -1"));
  EXPECT_THAT(log, HasSubstr("error: invalid group. 3"));
  ASSERT_EQ(battle->reinforcements.size(), 2u);
  EXPECT_EQ(battle->reinforcements[0].weight, 0.5);
  EXPECT_EQ(battle->reinforcements[1].weight, 5000) << "a large weight that a list still holds";
  // A dusk moth flies: it may come in over ground, water or where only flyers go.
  const auto& pools = battle->reinforcement_pools->by_terrain_class;
  EXPECT_EQ(pools.size(), 3u);
  // Both kept candidates are moths of the same kind, so both are choices here.
  EXPECT_EQ(pools.at(grid::terrain::flyers_only).choices.size(), 2u);
  ASSERT_EQ(battle->summon_pool->entries.size(), 1u);
  EXPECT_EQ(battle->roster.size(), 1u);
  EXPECT_EQ(battle->roster[0].level, 4);
}

TEST_F(UnitPlacement, ACandidateKeepsItsLevelsAndWeight) {
  // The two numbers after the id are the level and the record level, and the weight comes last.
  // The -1 of the summon is stored as it is, not replaced by a level.
  const auto battle = Build("[[8, 2, 1010, 3, 1, 0.5], [25, 0, 1030, 2, -1, 0.25]]");
  ASSERT_EQ(battle->reinforcements.size(), 1u);
  const system_t::candidate_t& reinforcement = battle->reinforcements[0];
  EXPECT_EQ(reinforcement.unit_id, 1010);
  EXPECT_EQ(reinforcement.level, 3);
  EXPECT_EQ(reinforcement.record_level, 1);
  EXPECT_EQ(reinforcement.weight, 0.5);
  ASSERT_EQ(battle->summon_pool->entries.size(), 1u);
  const system_t::candidate_t& summon = battle->summon_pool->entries[0];
  EXPECT_EQ(summon.unit_id, 1030);
  EXPECT_EQ(summon.level, 2);
  EXPECT_EQ(summon.record_level, -1);
  EXPECT_EQ(summon.weight, 0.25);
}

TEST(ListWeight, RoundsHalfUpInThousandths) {
  EXPECT_EQ(list_weight(0.5), 500);
  // Half a thousandth is the smallest weight that still counts: 0.0005 times 1000 is 0.5, which
  // rounds up to 1.
  EXPECT_EQ(list_weight(0.0005), 1);
  EXPECT_EQ(list_weight(1000), 1'000'000);
  EXPECT_EQ(list_weight(2'147'483.647), 2'147'483'647) << "as much as a list can hold";
  // One thousandth more gives 2147483648, which no longer fits a signed 32-bit number. The result
  // is then empty, as it is for 0 and for NaN.
  EXPECT_FALSE(list_weight(2'147'483.648));
  EXPECT_FALSE(list_weight(0));
  EXPECT_FALSE(list_weight(std::numeric_limits<double>::quiet_NaN()));
}

}  // namespace
}  // namespace velmo::battle
