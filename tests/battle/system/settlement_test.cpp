#include <gtest/gtest.h>

#include <algorithm>

#include "battle/support/battle_scene.h"
#include "battle/unit/logical.h"
#include "gamedata/tables/experience.h"

namespace {

using namespace velmo::battle::unit;
using velmo::grid::grid_i;

constexpr int32_t mira_id = 10;
constexpr int32_t sprite_id = 1000;
constexpr int32_t gloves = 0x05000002;

class Settlement : public BattleScene {
 protected:
  Settlement() {
    Create();
    user = velmo::get_user_data();
    user->unit_of(mira_id)->set_level(3);
    mira = Place(side::player, mira_id, {6, 6}, flag::main_party);
    battle->placed_party.insert(mira_id);
    Run();
  }

  /// A gloom sprite of the level, which the player's Mira defeated.
  std::shared_ptr<unit_t> FallenSprite(int32_t level, int32_t out = out_state::fallen) {
    const velmo::unit_dat_ptr data = user->make_unit(sprite_id, level, side::enemy, false, level);
    const creation_context_t context{battle.get(), battle->units};
    auto sprite = velmo::pre_shared::make<unit_t>(context, side::enemy, data, velmo::find_unit_info(sprite_id),
                                                  grid_i{8, 6}, 2, 0u, std::vector<int32_t>{});
    battle->units->add(sprite);
    sprite->set_last_hit(mira, true);
    sprite->hp = 0;
    sprite->set_out_state(out);
    sprite->invalidate_logical();
    return sprite;
  }

  std::shared_ptr<velmo::user_dat_t> user;
  std::shared_ptr<unit_t> mira;
};

TEST_F(Settlement, AKillGivesTheVictorExperienceByTheLevelsBetweenThem) {
  const int32_t exp = mira->data->exp();
  battle->action_count = 4;
  const auto sprite = FallenSprite(5);
  sprite->finish_battle(nullptr);
  // Level 5 is worth 16; two levels above Mira's the sample's multiplier is 1.2: 19.2 rounds to 19.
  EXPECT_EQ(mira->data->exp(), exp + 19);
  EXPECT_EQ(battle->settlement.result.money_pool, 30);
  EXPECT_EQ(battle->unit_scores.at(sprite_id).attacker_id, mira_id);
  EXPECT_EQ(battle->unit_scores.at(sprite_id).action_count, 4);
  sprite->finish_battle(nullptr);
  EXPECT_EQ(battle->settlement.result.money_pool, 30) << "the bookkeeping runs once";
}

TEST_F(Settlement, AVictorAtTheCapGainsNothingButTheMoneyStillCounts) {
  user->unit_of(mira_id)->set_level(velmo::get_level_cap());
  const int32_t exp = mira->data->exp();
  FallenSprite(5)->finish_battle(nullptr);
  EXPECT_EQ(mira->data->exp(), exp);
  EXPECT_EQ(battle->settlement.result.money_pool, 30);
  EXPECT_EQ(battle->settlement.exp_pool, 0);
}

TEST_F(Settlement, AVictoryPaysThePartyAndRecordsTheLatestDefeats) {
  battle->action_count = 2;
  FallenSprite(1);
  battle->action_count = 5;
  const auto later = FallenSprite(1);
  battle->exp_factors[mira_id] = 0.5f;
  const int32_t money = user->money();
  const int32_t exp = mira->data->exp();
  battle->settlement_pending = true;
  battle->decide(1, 1);
  battle->settle();
  const auto& result = battle->settlement.result;
  // Two kills of level 1 at 10 money and 8 experience, which two levels below Mira's is worth 0.8 of that: 6.4
  // rounds to 6. The victory on a map of level 1 brings 30 experience and 100 money.
  const int32_t kills = 6;
  EXPECT_EQ(result.money_gained, 100 + 2 * 10);
  EXPECT_EQ(user->money(), money + 120);
  EXPECT_EQ(result.victory.at(mira_id).exp_gained, 30) << "30 x 2 x 0.5";
  EXPECT_EQ(mira->data->exp(), exp + 2 * kills + 30);
  EXPECT_EQ(user->record.dead.at(sprite_id), mira_id);
  EXPECT_EQ(user->record.latest_dead, std::set<int32_t>{sprite_id});
  battle->settle();
  EXPECT_EQ(user->money(), money + 120) << "settled once";
}

TEST_F(Settlement, ALostBattleGivesNoRewardButSettlesTheItems) {
  const int32_t money = user->money();
  user->add_items(gloves, 2);
  ASSERT_TRUE(user->unit_of(mira_id)->carry_item(gloves));
  const int32_t stock = user->item_counts(gloves).stock;
  battle->settlement_pending = true;
  battle->decide(-1, 1, true);  // Without enemies the battle was judged won.
  battle->settle();
  EXPECT_EQ(user->money(), money);
  EXPECT_TRUE(battle->settlement.result.victory.empty());
  // Mira's battle list did not hold the gloves that her data carries: used up, they come from the stock.
  EXPECT_EQ(user->item_counts(gloves).stock, stock - 1);
  EXPECT_EQ(std::ranges::count(user->unit_of(mira_id)->items(), gloves), 1);
}

TEST_F(Settlement, AnUndecidedBattleIsNoVictory) {
  const int32_t money = user->money();
  battle->settlement_pending = true;
  battle->settle();  // No enemy stands: judged now, the battle would be won.
  EXPECT_EQ(user->money(), money);
  EXPECT_TRUE(battle->settlement.result.victory.empty());
  EXPECT_EQ(battle->core_t::result(), velmo::core::undecided);
}

}  // namespace
