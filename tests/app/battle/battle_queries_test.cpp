/*
 * Checks what the unit queries of the camp answer while a battle runs. The fixture writes sample
 * tables, starts a battle and adds one unit for each side; the tests change these units directly
 * and then ask through the query functions. The queries name a unit by a number, here 0x10000000
 * plus 10 for `mira` (0x1000000A) and plus 20 for `enemy` (0x10000014).
 */
#include <gmock/gmock.h>

#include "app/wiring.h"
#include "base/process/process_stack.h"
#include "battle/grid/grid.h"
#include "battle/port/port.h"
#include "battle/system/system.h"
#include "battle/unit/logical.h"
#include "battle/unit/units.h"
#include "camp/queries/game_queries.h"
#include "camp/queries/menu_queries.h"
#include "device/support/graphics_test.h"
#include "gamedata/player/user_dat.h"
#include "gamedata/support/tables.h"
#include "gamedata/tables/units.h"

namespace {

using namespace velmo::battle;

/// The camp's queries while a battle runs, with one unit of each side.
class BattleQueries : public GraphicsTest {
 protected:
  // The order matters: the tables are written before anything looks up a unit in them, and the
  // battle has to run before the units are made, since their context points to it and to its list
  // of units.
  BattleQueries() : GraphicsTest({320, 180}) {
    WriteSampleTables(folder);
    WireFloors();
    EXPECT_TRUE(port::start_battle(1, false, false));
    battle = port::find_battle();
    const auto user = velmo::get_user_data();
    const unit::creation_context_t context{battle.get(), battle->units};
    mira = velmo::pre_shared::make<unit::pc_unit_t>(context, user->unit_of(10), velmo::find_unit_info(10),
                                                    velmo::grid::grid_i{0, 0}, 2, 0, std::vector<int32_t>{});
    enemy = velmo::pre_shared::make<unit::unit_t>(context, 2, user->make_unit(20, 1, 2, false, 1),
                                                  velmo::find_unit_info(20), velmo::grid::grid_i{1, 0}, 0, 0,
                                                  std::vector<int32_t>{moss_cloak});
    battle->units->add(mira);
    battle->units->add(enemy);
  }
  // The fixture gives up its own pointers first, so that they do not keep the units and the battle
  // alive while the processes, the grid and the user data are cleared.
  ~BattleQueries() override {
    mira.reset();
    enemy.reset();
    battle.reset();
    ReleaseAllProcesses();
    velmo::grid::clear_grid();
    velmo::reset_user_data();
  }

  static constexpr int32_t moss_cloak = 0x05000004;

  std::shared_ptr<system_t> battle;
  std::shared_ptr<unit::unit_t> mira, enemy;
};

TEST_F(BattleQueries, ListTheBattlesLivingUnitsByTheFilter) {
  using namespace gamedata::unit_filter;
  EXPECT_EQ(gamedata::GetUnits(0), (std::vector<int32_t>{0x1000000A, 0x10000014}));
  EXPECT_EQ(gamedata::GetUnits(players_side), std::vector<int32_t>{0x1000000A});
  // Bits narrow the list together: the enemy passes a filter of 0, but not this one.
  EXPECT_EQ(gamedata::GetUnits(main | other_side), std::vector<int32_t>{});
  EXPECT_EQ(gamedata::GetUnits(outside_battle), std::vector<int32_t>{}) << "only units of the battle";
  enemy->hp = 0;
  // The queries read a snapshot of the unit, so a field that is changed directly shows up only
  // once the snapshot is invalidated. With 0 hit points the enemy then drops out even under a
  // filter of 0.
  enemy->invalidate_logical();
  EXPECT_EQ(gamedata::GetUnits(0), std::vector<int32_t>{0x1000000A});
}

TEST_F(BattleQueries, OfferOnlyTheDetailUnitWhileItIsShown) {
  auto holder = battle->set_detail_unit(enemy);
  EXPECT_EQ(gamedata::GetUnits(0), std::vector<int32_t>{0x10000014});
  battle->units->remove(enemy.get());
  enemy->suicide();  // The battle lets it go, as it does when the unit has left.
  enemy.reset();
  // `mira` is still in the battle, so the empty list shows that the query does not fall back to
  // all units once the detail unit is gone.
  EXPECT_EQ(gamedata::GetUnits(0), std::vector<int32_t>{}) << "the unit is gone";
}

TEST_F(BattleQueries, DescribeAUnitByItsSnapshot) {
  // A fraction tells cutting off from rounding: 7.9 has to be reported as 7, not 8.
  mira->hp = 7.9f;
  mira->invalidate_logical();
  const gamedata::unit_detail_t detail = GameData_GetUnitDetail(0x1000000A);
  const auto logical = mira->logical();
  EXPECT_EQ(detail.info.race_id, 10);
  EXPECT_EQ(detail.hp, 7);
  EXPECT_EQ(detail.hp_max, static_cast<int32_t>(logical->stats.hp));
  EXPECT_EQ(detail.anger_max, 100);
  EXPECT_EQ(detail.ground_move, logical->move.ground);
  EXPECT_FALSE(detail.info.flags & gamedata::unit_info_t::other_side_flag);
  EXPECT_TRUE(GameData_GetUnitInfo(0x10000014).flags & gamedata::unit_info_t::other_side_flag);
  // An unknown unit yields an empty description instead of a failure.
  EXPECT_EQ(GameData_GetUnitInfo(0x30000000).race_id, 0) << "no such unit";
}

TEST_F(BattleQueries, AnswerForTheBattlesOwnUnitsWhatTheMenusShow) {
  constexpr int32_t gentle_shove = 0x01000201;  // Tobin's first skill past his basic one; it costs 3.
  const gamedata::appearance_t looks = gamedata::get_unit_appearance(0x10000014);
  EXPECT_EQ(looks.figure, "unit\\ch002");
  EXPECT_FALSE(looks.articulated);
  EXPECT_EQ(looks.scale, 3);
  EXPECT_EQ(gamedata::get_unit_skills(0x10000014), std::vector<int32_t>{gentle_shove})
      << "at level 1, basic one hidden";
  EXPECT_EQ(gamedata::get_skill_cost(gentle_shove, 0x10000014), 3);
  EXPECT_EQ(gamedata::get_level(0x1000000A), 1);

  EXPECT_TRUE(gamedata::set_fix_level(0x1000000A, 3)) << "the battle unit leads to the player's own";
  // Read back from the user data rather than through the query, to show that the change made by
  // way of the battle unit arrived there.
  EXPECT_EQ(velmo::get_user_data()->unit_of(10)->fix_level(), 3);
}

TEST_F(BattleQueries, ListWhatAUnitCarriesInTheBattle) {
  EXPECT_TRUE(enemy->data->items().empty()) << "the stage gave the enemy its cloak, not its unit data";
  EXPECT_EQ(gamedata::get_carried_items(0x10000014), std::vector<int32_t>{moss_cloak});
  EXPECT_EQ(gamedata::count_carried(0x10000014), 1);
  // The cloak is the one thing the enemy carries, so even a random theft has a certain outcome.
  // The lines below follow it: the enemy's list becomes empty, and `mira` has one cloak.
  EXPECT_EQ(enemy->items.steal_random(mira->items).item_id, moss_cloak);
  EXPECT_EQ(gamedata::get_carried_items(0x10000014), std::vector<int32_t>{});
  EXPECT_EQ(GameData_GetCarriedItems(0x1000000A), std::vector<int32_t>{moss_cloak});
  EXPECT_EQ(GameData_CountCarriedOf(0x1000000A, moss_cloak), 1);

  constexpr int32_t honey_bun = 0x03000001;  // A skill carried as an item.
  mira->items.add_items({honey_bun});
  // With nothing in the unit data, the bun found below can come only from what the unit carries in
  // the battle.
  ASSERT_TRUE(mira->data->items().empty());
  // The cloak was taken first and yet fills no slot, as it is not a skill; slots left over hold 0.
  EXPECT_THAT(GameData_GetUnitInfo(0x1000000A).skill_items, testing::ElementsAre(honey_bun, 0, 0))
      << "the sheet that it carries in the battle, past the cloak";
}

}  // namespace
