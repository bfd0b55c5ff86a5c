/*
 * Checks the effects other than plain damage: heals, kills, movement, theft, summons, resistance
 * to conditions, and the passives that work on repairs or at a turn. Most tests build participants
 * in the shared scene, pass a list of effects to Run and then read the units, the battle's money
 * or experience, and the collected reactions. The passive and resistance rules are called directly
 * instead, because they return their result. Tests that write data files must unload the matching
 * table before the rules read it, or the old content would still be used.
 */
#include <gtest/gtest.h>

#include "battle/rules/landing.h"
#include "battle/rules/turn_passives.h"
#include "battle/unit/unit.h"
#include "gamedata/config/config.h"
#include "gamedata/config/config_ids.h"
#include "gamedata/rules/conditions.h"
#include "gamedata/support/tables.h"
#include "gamedata/text/text_table.h"
#include "rules_scene.h"

namespace {

using namespace velmo::battle::activeinf;
using velmo::stat_t;

constexpr int32_t mira = 10;

class Effects : public RulesScene {};

TEST_F(Effects, AHealIsNotCappedAtTheMaximum) {
  velmo::repair_parameters_t heal;
  heal.power_kind = 1;
  heal.rate = -1;  // Leaves only the base.
  heal.base = 50;
  const auto actor = Participant({1, 1}, 100);
  const auto target = Participant({2, 1}, 90, 100);
  // The target may exceed its maximum of 100: 90 + 50 = 140, and the figure shows the whole 50.
  Run(*actor, {std::make_shared<repair_t>(heal)}, {target});
  EXPECT_FLOAT_EQ(target->hp, 140);
  EXPECT_EQ(Figures(reaction_code::first_figure), (std::vector<std::pair<int32_t, int32_t>>{{35, 50}}));
}

TEST_F(Effects, AKillTakesAllThatIsLeftAndCountsAsDown) {
  const auto actor = Participant({1, 1}, 100);
  const auto target = Participant({2, 1}, 50, 100);
  // Set to -1 beforehand, so that the 1 checked below must come from the kill.
  target->death_mark = -1;
  Run(*actor, {std::make_shared<kill_t>()}, {target});
  EXPECT_FLOAT_EQ(target->hp, 0);
  // HP falls by the 50 that were left, but the delta records max(100, 50), so the two differ on
  // purpose.
  EXPECT_FLOAT_EQ(target->hp_delta, -100) << "the larger of the maximum and what was left";
  EXPECT_TRUE(target->dead && target->killed_outright);
  EXPECT_EQ(target->death_mark, 1);
}

TEST_F(Effects, ADashStopsInFrontOfATargetInLineAndNotForADiagonalOne) {
  const auto actor = Participant({1, 1}, 100);
  const auto diagonal = Participant({2, 2}, 100);
  const auto in_line = Participant({3, 1}, 100);
  // The diagonal target comes first in the list and must neither stop the dash nor direct it. From
  // {1, 1} towards {3, 1} the last free cell is {2, 1}.
  Run(*actor, {std::make_shared<undershoot_t>()}, {diagonal, in_line});
  EXPECT_FALSE(diagonal->hit || diagonal->affected) << "as before the dash";
  EXPECT_TRUE(actor->moved);
  EXPECT_EQ(actor->live_unit()->home, (velmo::grid::grid_i{2, 1}));
}

TEST_F(Effects, AKnockBackMovesTheFarthestFirstSoTheNearerTakesItsCell) {
  const auto actor = Participant({1, 1}, 100);
  const auto near = Participant({2, 1}, 100);
  const auto far = Participant({3, 1}, 100);
  // The list names the nearer target first, so the order of the moves must come from the distance.
  // Were it moved first, {3, 1} would still be taken and it would stay where it is.
  Run(*actor, {std::make_shared<knockback_t>()}, {near, far});
  EXPECT_EQ(far->live_unit()->home, (velmo::grid::grid_i{4, 1}));
  EXPECT_EQ(near->live_unit()->home, (velmo::grid::grid_i{3, 1}));
}

TEST_F(Effects, AKnockBackAfterABlowNeverPushesOntoAnotherUnitOrOffTheMap) {
  const auto actor = Participant({1, 1}, 100);
  const auto backed = Participant({2, 1}, 100);
  // Occupies the cell that the push would lead to, although it is not among the targets.
  Place(1, mira, {3, 1});  // Stands behind it and takes no part.
  // The actor stands south of this one, so the push would lead to row -1.
  const auto at_edge = Participant({1, 0}, 100);
  Run(*actor, {HpAttack(-1, 10), std::make_shared<knockback_t>()}, {backed, at_edge});
  // A blocked push leaves the earlier hit in force.
  EXPECT_TRUE(backed->hit && at_edge->hit) << "the blow lands";
  EXPECT_EQ(backed->live_unit()->home, (velmo::grid::grid_i{2, 1}));
  EXPECT_EQ(at_edge->live_unit()->home, (velmo::grid::grid_i{1, 0}));
}

TEST_F(Effects, ASwapExchangesTheCellsAndTurnsTheActorTowardsWhereTheTargetWas) {
  const auto actor = Participant({1, 1}, 100);
  const auto target = Participant({3, 1}, 100);
  Run(*actor, {std::make_shared<swap_t>()}, {target});
  EXPECT_EQ(actor->live_unit()->home, (velmo::grid::grid_i{3, 1}));
  EXPECT_EQ(target->live_unit()->home, (velmo::grid::grid_i{1, 1}));
  // East is the way from {1, 1} to {3, 1}. Worked out from the cells after the exchange it would
  // be west, so the facing has to use the old ones.
  EXPECT_EQ(actor->facing, velmo::grid::facing::east);
}

TEST_F(Effects, OnlyAPlayerTakesMoneyFromAnEmptyListAndOnlyOnce) {
  velmo::theft_parameters_t sure;
  // Chances of 1 make the theft succeed whichever of the three applies.
  sure.chance = {1, 1, 1};
  const auto steal = std::make_shared<theft_t>(sure);
  {
    const auto enemy = Participant({1, 1}, 100);
    const auto player = Participant({2, 1}, 100, 1000, 0, 1);
    // With nothing to take, a theft could fall back on money, and this block shows that an enemy
    // does not.
    player->live_unit()->items.entries().clear();
    Run(*enemy, {steal}, {player});
    EXPECT_FALSE(player->hit);
    EXPECT_TRUE(one.reactions[reaction_code::theft].texts.empty()) << "an enemy is told nothing";
  }
  const auto player = Participant({3, 1}, 100, 1000, 0, 1);
  const auto enemy = Participant({4, 1}, 100);
  const int32_t money = battle->get_money();
  Run(*player, {steal}, {enemy});
  // The amount is left open except for its lower bound of 1.
  EXPECT_GE(battle->get_money(), money + 1);
  EXPECT_EQ(enemy->live_unit()->items.stolen_state(), 0);

  one.reactions.clear();
  // The same work record is used for a second action, so its count is put back to that of a fresh
  // participant.
  enemy->participations = 0;
  const int32_t after_first = battle->get_money();
  Run(*player, {steal}, {enemy});
  EXPECT_EQ(battle->get_money(), after_first);
  const auto& texts = one.reactions[reaction_code::theft].texts;
  ASSERT_EQ(texts.size(), 1u);
  // The clear above leaves just the second attempt's message, which tells the player that there
  // was nothing to get.
  EXPECT_EQ((*texts.begin())->text, velmo::get_bt_text_entry(102));
}

TEST_F(Effects, AMoneyFactorBeyondEveryIntegerFillsThePurse) {
  WriteConfig(folder, {{velmo::config_id::stolen_money_factor, "1e30"}});
  // Unloading makes the rules read the huge factor, and the second unload below keeps it out of
  // the tests that follow.
  velmo::unload_config_table();
  velmo::theft_parameters_t sure;
  sure.chance = {1, 1, 1};
  const auto player = Participant({1, 1}, 100, 1000, 0, 1);
  Run(*player, {std::make_shared<theft_t>(sure)}, {Participant({2, 1}, 100)});
  velmo::unload_config_table();
  // The purse is filled to its cap, so the product must be limited before it becomes an integer.
  EXPECT_EQ(battle->get_money(), 999'999);
}

TEST_F(Effects, ExperienceBeyondEveryIntegerFillsThePool) {
  const struct {
    float base, rate;
    int32_t pooled, expected;
  } cases[] = {
      {3e30f, 0, 5, INT32_MAX}, {3e30f, 0, INT32_MAX, INT32_MAX}, {0, NAN, 5, 6},  // No number: the least gain.
  };
  for (const auto& c : cases) {
    skill.exp_base = c.base;
    skill.exp_rate = c.rate;
    const auto actor = Participant({1, 1}, 100, 1000, 0, 1);
    // With main_party cleared, the actor's gain is looked for in the settlement's pool.
    actor->live_unit()->flags &= ~velmo::battle::unit::flag::main_party;
    battle->settlement.exp_pool = c.pooled;
    // One point of damage leaves the target standing, so the gain comes from the skill's own base
    // and rate.
    Run(*actor, {HpAttack(-1, 1)}, {Participant({2, 1}, 100)});
    EXPECT_EQ(battle->settlement.exp_pool, c.expected) << c.base << " " << c.rate << " " << c.pooled;
  }
}

TEST_F(Effects, ATheftNamesTheItemItTookAndATextCannotAskForMore) {
  // The template asks for two values, but a theft supplies just the item's name. A data file must
  // not make the formatter read an argument that was never passed, so the surplus directive is
  // kept as text.
  WriteDocument(folder, "btText", R"({"0": {"94": "Took %s%d"}, "1": {"900": ["Herb"]}})");
  velmo::unload_text_table();
  velmo::theft_parameters_t sure;
  sure.chance = {1, 1, 1};
  const auto player = Participant({1, 1}, 100, 1000, 0, 1);
  // Emptied first, so that the one entry found afterwards is the stolen item.
  player->live_unit()->items.entries().clear();
  const auto enemy = Participant({2, 1}, 100);
  enemy->live_unit()->items.add_items({900});
  Run(*player, {std::make_shared<theft_t>(sure)}, {enemy});
  ASSERT_EQ(player->live_unit()->items.entries().size(), 1u);
  EXPECT_EQ(player->live_unit()->items.entries().front().item_id, 900);
  const auto& texts = one.reactions[reaction_code::theft].texts;
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ((*texts.begin())->text, "Took Herb%d") << "the second directive has no value";
}

TEST_F(Effects, ASummonWithoutACandidateAtThePointDoesNothing) {
  const auto actor = Participant({1, 1}, 100);
  one.point = {2, 1};
  Run(*actor, {std::make_shared<summon_t>()}, {});
  EXPECT_TRUE(one.new_units.empty());
  EXPECT_FALSE(actor->affected);
}

TEST_F(Effects, ResistanceCountsNullificationByGroupAndSkipsTheRollOfACertainAddition) {
  velmo::condition_record_t harmful{};
  harmful.id = 0x11000050;
  harmful.flags = velmo::condition_flag::harmful;
  velmo::condition_record_t beneficial{};
  beneficial.id = 0x11000051;
  beneficial.flags = velmo::condition_flag::beneficial;

  const auto guarded = Participant({1, 1}, 100);
  velmo::passiveinf::nullificate_t against_harm;
  against_harm.id = 0x02000400;
  against_harm.condition = velmo::condition_group::harmful;
  Give(*guarded, against_harm);
  // The last argument marks a certain addition. Nullification blocks even that for its own group,
  // and lets the beneficial condition through.
  EXPECT_TRUE(resistance_check(*guarded, one, harmful.id, &harmful, true).first);
  EXPECT_FALSE(resistance_check(*guarded, one, beneficial.id, &beneficial, false).first);

  const auto immune = Participant({2, 1}, 100);
  velmo::passiveinf::immunity_t always;
  always.id = 0x02000401;
  // An addition of 1 makes the immunity roll certain to succeed, so the outcome depends on whether
  // a roll takes place at all.
  always.add = 1;
  Give(*immune, always);
  EXPECT_TRUE(resistance_check(*immune, one, harmful.id, &harmful, false).first);
  EXPECT_FALSE(resistance_check(*immune, one, harmful.id, &harmful, true).first) << "a certain addition never rolls";

  const auto angry = Participant({3, 1}, 100);
  angry->anger_raised = true;
  // Anger acts like a nullification of harmful conditions: it stops a certain addition and leaves
  // beneficial ones alone.
  EXPECT_TRUE(resistance_check(*angry, one, harmful.id, &harmful, true).first);
  EXPECT_FALSE(resistance_check(*angry, one, beneficial.id, &beneficial, true).first);
}

TEST_F(Effects, RepairPassivesOfOneParamDoNotStack) {
  const auto healer = Participant({1, 1}, 100);
  const auto patient = Participant({2, 1}, 100);
  const auto record = [](float add, int32_t param, bool on_receiver) {
    velmo::passiveinf::repair_t repair;
    repair.id = 0x02000500 + param;
    repair.status = stat_t::hp;
    repair.add = add;
    repair.param = param;
    repair.on_receiver = on_receiver;
    return repair;
  };
  Give(*healer, record(0.2f, 0, false));
  Give(*healer, record(0.5f, 0, false));
  Give(*healer, record(-0.1f, 0, false));
  Give(*healer, record(0.9f, 1, true));  // Only for what the healer receives.
  // Within param 0 the largest and the smallest count, 0.5 - 0.1 = 0.4. Adding up all three would
  // give 0.6.
  EXPECT_NEAR(repair_passive_sum(*healer, *patient, stat_t::hp, one, reaction_code::shown), 0.4, 1e-6);
}

TEST_F(Effects, TheHoldersReceivedRepairRaisesItsAutomaticRepair) {
  const auto holder = Participant({1, 1}, 200);
  velmo::passiveinf::autorepair_t automatic;
  automatic.id = 0x02000700;
  automatic.status = stat_t::hp;
  automatic.add = 10;
  automatic.scale = 0.05f;
  Give(*holder, automatic);
  const auto received = [](float add, bool on_receiver, stat_t stat) {
    velmo::passiveinf::repair_t repair;
    repair.id = 0x02000701;
    repair.status = stat;
    repair.add = add;
    repair.on_receiver = on_receiver;
    return repair;
  };
  Give(*holder, received(0.5f, true, stat_t::hp));
  Give(*holder, received(0.25f, true, stat_t::hp));  // Of the same param: only the larger counts.
  Give(*holder, received(0.9f, false, stat_t::hp));  // For what the holder gives.
  Give(*holder, received(0.9f, true, stat_t::mp));
  const auto found = auto_repair(*holder->logical, stat_t::hp);
  ASSERT_TRUE(found);
  // The base is 10 + 0.05 x 1000 of maximum HP = 60, raised by half to 90. Adding the 0.25 too
  // would give 105.
  EXPECT_NEAR(found->amount, (10 + 0.05 * 1000) * 1.5, 1e-3);
  // auto_repair reads the logical state, so the HP is changed there and not on the work record.
  // 600 of 1000 is past the half.
  holder->logical->vitals.hp = 600;
  EXPECT_FALSE(auto_repair(*holder->logical, stat_t::hp)) << "above the threshold of half";
}

TEST_F(Effects, OnlyTheLargestTurnDamageCountsAndWaterRepairNeedsWater) {
  const auto holder = Participant({1, 1}, 100, 200);
  for (const float rate : {0.1f, 0.2f}) {
    velmo::passiveinf::turndamage_t damage;
    // Two ids make these separate passives, so the smaller one drops out by the rule and not as a
    // duplicate.
    damage.id = rate < 0.15f ? 0x02000601 : 0x02000602;
    damage.rate = {rate, rate, rate};
    Give(*holder, damage);
  }
  // Both rates together would give 60.
  EXPECT_NEAR(turn_damage(*holder->logical, 0, stat_t::hp, {1, 1}).amount, 40, 1e-4) << "20 % of 200";

  velmo::passiveinf::turnrepair_t on_water;
  on_water.rate = {0.5f, 0.5f, 0.5f};
  on_water.mode = 2;
  Give(*holder, on_water);
  const velmo::grid::grid_i ground{1, 1};
  // The check below proves something only if this cell is dry, so the map is tested first.
  ASSERT_NE(velmo::grid::terrain_at(ground), velmo::grid::terrain::water);
  EXPECT_EQ(self_turn_repair(*holder->logical, stat_t::hp, ground).amount, 0);
}

TEST_F(Effects, AnActionWithoutTargetsShowsAMissOnTheActor) {
  const auto actor = Participant({1, 1}, 100);
  Run(*actor, {HpAttack(0, 10)}, {});
  // With no target to carry it, the miss is looked for among the actor's reactions, as kind 33
  // with an amount of 0.
  EXPECT_EQ(Figures(reaction_code::miss), (std::vector<std::pair<int32_t, int32_t>>{{33, 0}}));
}

TEST_F(Effects, FiguresFollowTheWholeChangeAndAreCapped) {
  const struct {
    float start, running, delta;
    int32_t first_stat;
    std::vector<std::pair<int32_t, int32_t>> figures;
  } cases[] = {
      {80.7f, 80.2f, -0.5f, 0, {}},         // Less than a point, and no stat aimed at.
      {80.7f, 80.2f, -0.5f, 1, {{37, 0}}},  // The aimed stat shows its 0.
      {2e9f, 5e8f, -1.5e9f, 1, {{37, 999999999}}},
      {3e38f, -3e38f, -INFINITY, 0, {{37, 999999999}}},  // Beyond every integer: capped as well.
      {NAN, NAN, NAN, 1, {{37, 0}}},                     // No number at all: no change.
  };
  for (const auto& c : cases) {
    one.reactions.clear();
    const auto target = Participant({1, 1}, c.start);
    // The state that effects would leave is set by hand: the start value comes from Participant,
    // hp is the running value. summarize_participant can then be tested without an action.
    target->hp = c.running;
    target->hp_delta = c.delta;
    target->hit = target->affected = true;
    target->polarity = 2;
    target->first_stat = c.first_stat;
    bool missed = false;
    summarize_participant(one, missed, *target);
    EXPECT_EQ(Figures(reaction_code::first_figure), c.figures) << c.running;
  }
}

TEST_F(Effects, TheStagingWaitsLongestForSummonsThenForPassives) {
  reaction_bundle_t summons;
  // Each bundle holds a single entry of one kind, so the wait can be put down to that kind. An
  // empty bundle needs no wait.
  summons.add(call_t{Place(2, tobin, {1, 1}), nullptr});
  EXPECT_DOUBLE_EQ(reaction_wait_time(summons), 0.75);
  reaction_bundle_t passives;
  passives.add(lap_t{nullptr, nullptr, 0x02000001});
  EXPECT_DOUBLE_EQ(reaction_wait_time(passives), 0.5);
  EXPECT_DOUBLE_EQ(reaction_wait_time({}), 0);
}

}  // namespace
