/*
 * Checks how much an attack takes from its target and what comes back to the attacker through
 * drains and retorts. Participants are built with known vitals, given passives where needed, and
 * sent through Run, after which the tests compare their running HP or MP with a hand-worked sum.
 * The figures shown to the player are read from the scene's shared reactions, which pile up until
 * cleared, so a test with several runs clears them between. In the pairs returned by Figures, 37
 * goes with HP lost, 35 with HP gained and 36 with MP gained, followed by the amount.
 */
#include <gtest/gtest.h>
#include <algorithm>

#include "battle/rules/element.h"
#include "battle/rules/reactions.h"
#include "battle/unit/unit.h"
#include "gamedata/config/config.h"
#include "rules_scene.h"

namespace {

using namespace velmo::battle::activeinf;
using velmo::attack_mode_t;
using velmo::stat_t;

class Damage : public RulesScene {};

velmo::passiveinf::damage_t DamagePassive(int32_t power_kind, float add, int32_t param) {
  // The id follows from the param, so records of one param share an id as well as a group.
  velmo::passiveinf::damage_t record;
  record.id = 0x02000100 + param;
  record.status = stat_t::hp;
  record.power_kind = power_kind;
  record.add = add;
  record.param = param;
  return record;
}

TEST_F(Damage, PlainDamageIsThePowerTimesItsRates) {
  const auto actor = Participant({1, 1}, 100);
  actor->logical->stat_rates.hp = 0.5f;
  actor->logical->stat_additions.hp = 10;
  const auto target = Participant({2, 1}, 300);
  Run(*actor, {HpAttack(0.2f, 5)}, {target});
  // ((0.5 + 1) x 100 + 10) x (0.2 + 1) + 5 = 197, with both rates at 0.
  EXPECT_FLOAT_EQ(target->hp, 103);
  EXPECT_FLOAT_EQ(target->hp_delta, -197);
  EXPECT_EQ(Figures(reaction_code::first_figure), (std::vector<std::pair<int32_t, int32_t>>{{37, 197}}));
}

TEST_F(Damage, DamagePassivesKeepTheExtremesOfEachGroupAndPierceIgnoresTheTargetsProtection) {
  const struct {
    attack_mode_t mode;
    float hp_left;
  } cases[] = {
      // Actor: 0.3 and -0.1 of one group; target: 0.5 and -0.2 of two others. 197 x (1 + 0.5) = 295.5.
      {attack_mode_t::plain, 300 - 295.5f},
      // Without the target's -0.2: 197 x 1.7 = 334.9.
      {attack_mode_t::pierce, 300 - 334.9f},
  };
  for (const auto& c : cases) {
    const auto actor = Participant({1, 1}, 100);
    actor->logical->stat_rates.hp = 0.5f;
    actor->logical->stat_additions.hp = 10;
    // In the actor's group 0 the 0.3 displaces the 0.2, while the -0.1 stays as the lowest. The
    // sum for a plain hit is 0.3 - 0.1 + 0.5 - 0.2 = 0.5.
    Give(*actor, DamagePassive(1, 0.2f, 0));
    Give(*actor, DamagePassive(1, 0.3f, 0));
    Give(*actor, DamagePassive(1, -0.1f, 0));
    Give(*actor, DamagePassive(2, 0.9f, 3));  // Of another power kind: no part.
    const auto target = Participant({2, 1}, 300);
    // These lie on the target and count with power kind 0, although the actor's records needed
    // kind 1 to take part.
    Give(*target, DamagePassive(0, 0.5f, 1));
    Give(*target, DamagePassive(0, -0.2f, 2));
    Run(*actor, {HpAttack(0.2f, 5, c.mode)}, {target});
    EXPECT_NEAR(target->hp, c.hp_left, 1e-3) << static_cast<int>(c.mode);
    // The plain hit leaves 4.5 HP and the target stands. The piercing one goes on to -34.9, as
    // running HP is not stopped at 0.
    EXPECT_EQ(target->dead, c.hp_left < 1);
  }
}

TEST_F(Damage, ADrainTakesAtMostWhatTheTargetHadButAnMpDrainDoesNotCapTheHit) {
  {
    const auto actor = Participant({1, 1}, 100);
    const auto target = Participant({2, 1}, 30);
    // A rate of -1 makes the factor -1 + 1 = 0, so the hit is just the base of 45, whatever the
    // actor's power.
    Run(*actor, {HpAttack(-1, 45, attack_mode_t::drain_hp, 0.5f)}, {target});
    EXPECT_FLOAT_EQ(target->hp, 0);
    EXPECT_TRUE(target->dead);
    EXPECT_FLOAT_EQ(actor->hp, 115) << "half of the 30 that it had";
    EXPECT_EQ(Figures(reaction_code::drained_hp), (std::vector<std::pair<int32_t, int32_t>>{{35, 15}}));
  }
  // The first drain's figures would otherwise still be in the bundle.
  one.reactions.clear();
  {
    const auto actor = Participant({3, 1}, 100);
    const auto target = Participant({4, 1}, 30);
    Run(*actor, {HpAttack(-1, 45, attack_mode_t::drain_mp, 0.5f)}, {target});
    // The full 45 comes off the 30 HP, and the drain is reckoned from 45, not from the 30 that
    // were left.
    EXPECT_FLOAT_EQ(target->hp, -15);
    EXPECT_FLOAT_EQ(actor->mp, 122) << "floor(45 x 0.5)";
    EXPECT_EQ(Figures(reaction_code::drained_mp), (std::vector<std::pair<int32_t, int32_t>>{{36, 22}}));
  }
}

TEST_F(Damage, DrainsAndRetortsBeyondEveryIntegerShowCappedFigures) {
  const auto actor = Participant({1, 1}, 100, 200);
  const auto target = Participant({2, 1}, 300);  // It stands, and so it retorts.
  velmo::passiveinf::retort_t retort;
  retort.id = 0x02000200;
  // The three rates are equal, so the result does not depend on which of them is used. Converting
  // a product of this size to an integer is undefined in C++, so it has to be capped while it is
  // still a floating-point number.
  retort.rate = {1e30f, 1e30f, 1e30f};
  Give(*target, retort);
  // The retort answers basic skills, so without this flag the last figure would be absent.
  skill.flags = velmo::skill_flag::basic;
  Run(*actor, {HpAttack(-1, 45, attack_mode_t::drain_hp, 1e30f)}, {target});
  EXPECT_EQ(Figures(reaction_code::drained_hp), (std::vector<std::pair<int32_t, int32_t>>{{35, 999999999}}));
  EXPECT_EQ(Figures(reaction_code::retort), (std::vector<std::pair<int32_t, int32_t>>{{37, 999999999}}));
}

TEST_F(Damage, AnUntouchableTargetTakesNothingButShowsIt) {
  const auto actor = Participant({1, 1}, 100);
  const auto target = Participant({2, 1}, 300);
  // The marker is set on both the live unit and its logical state, so it holds whichever of the
  // two a rule reads.
  target->live_unit()->flags |= velmo::battle::unit::flag::marker_untouchable;
  target->logical->flags |= velmo::battle::unit::flag::marker_untouchable;
  Run(*actor, {HpAttack(0.2f, 5)}, {target});
  EXPECT_FLOAT_EQ(target->hp, 300);
  EXPECT_EQ(Figures(reaction_code::first_figure), (std::vector<std::pair<int32_t, int32_t>>{{37, 0}}));
}

TEST_F(Damage, AnUntouchableTargetStillMeetsTheCriticalRollAndTheDamagePassives) {
  const auto actor = Participant({1, 1}, 100, 1000, 50);
  const auto target = Participant({2, 1}, 300);
  target->live_unit()->flags |= velmo::battle::unit::flag::marker_untouchable;
  target->logical->flags |= velmo::battle::unit::flag::marker_untouchable;
  Give(*actor, DamagePassive(3, 0.5f, 1));  // Shown on the actor, so that its record differs from the critical's.
  velmo::passiveinf::critical_t sure;
  sure.id = 0x02000300;
  // An addition of 1 makes the critical roll certain, which keeps the test free of chance.
  sure.add = 1;
  Give(*actor, sure);  // After the damage record: a view is sorted by kind.
  Run(*actor, {std::make_shared<attack_t>(velmo::attack_parameters_t{})}, {target});
  EXPECT_FLOAT_EQ(target->hp, 300);
  EXPECT_TRUE(target->critical);
  std::vector<int32_t> shown;
  for (const auto& lap : one.reactions[reaction_code::shown].passives) shown.push_back(lap->passive_id);
  // Sorted because the order in which passives are shown is not under test. The damage record has
  // param 1 and so the id 0x02000101.
  std::ranges::sort(shown);
  EXPECT_EQ(shown, (std::vector<int32_t>{0x02000101, 0x02000300}));
}

TEST_F(Damage, ARetortCostsTheAttackerAShareOfItsMaximumOnlyForBasicSkills) {
  for (const uint32_t flags : {velmo::skill_flag::basic, 0u}) {
    skill.flags = flags;
    one.reactions.clear();
    const auto actor = Participant({1, 1}, 100, 200);
    const auto target = Participant({2, 1}, 300);
    velmo::passiveinf::retort_t retort;
    retort.id = 0x02000200;
    retort.rate = {0.1f, 0.1f, 0.1f};
    Give(*target, retort);
    Run(*actor, {HpAttack(-1, 10)}, {target});
    EXPECT_FLOAT_EQ(target->hp, 290);
    if (flags) {
      // The share is taken from the maximum of 200. A tenth of the current HP would be 10, and a
      // tenth of the damage dealt would be 1.
      EXPECT_FLOAT_EQ(actor->hp, 80) << "floor(200 x 0.1)";
      EXPECT_EQ(Figures(reaction_code::retort), (std::vector<std::pair<int32_t, int32_t>>{{37, 20}}));
    } else {
      EXPECT_FLOAT_EQ(actor->hp, 100);
      EXPECT_TRUE(Figures(reaction_code::retort).empty());
    }
  }
}

TEST_F(Damage, TheCriticalRollOfTheFirstAttackHoldsForTheSecond) {
  velmo::attack_parameters_t physical;
  const auto first = std::make_shared<attack_t>(physical);
  const auto second = std::make_shared<attack_t>(physical);
  const auto actor = Participant({1, 1}, 100, 1000, 50);
  const auto target = Participant({2, 1}, 900);
  velmo::passiveinf::critical_t sure;
  sure.id = 0x02000300;
  sure.add = 1;
  Give(*actor, sure);
  work_list_t targets{target};
  // compute is called directly, without Run, so that the actor's passives can be changed between
  // the two attacks.
  first->compute(*actor, targets, one);
  EXPECT_TRUE(target->critical);
  // With an empty view the second attack could not roll a critical from the passive, so the flag
  // must come from the first roll kept on the target.
  actor->logical->passives = std::make_shared<velmo::battle::unit::passive_view_t>();  // No chance left.
  second->compute(*actor, targets, one);
  EXPECT_TRUE(target->critical);
  // Two hits of 50 x (1 + critical bonus + jitter within 0.05) each.
  const double bonus = velmo::get_config_float(velmo::config_id::critical_bonus, 0.5f);
  // With the fallback bonus of 0.5 this is 150, give or take 5 for the jitter of both hits. The
  // target's 900 HP let it survive them.
  EXPECT_NEAR(900 - target->hp, 2 * 50 * (1 + bonus), 2 * 50 * 0.05 + 1e-3);
}

TEST_F(Damage, ElementsAndFlightChangeTheRates) {
  // Expected values go through the same config lookup as the rules, so the test still holds when
  // the loaded config differs from the fallbacks.
  const auto config = [](int32_t id, float fallback) { return velmo::get_config_float(id, fallback); };
  velmo::skill_record_t own{};
  own.element = velmo::own_element;
  velmo::skill_record_t fire{};
  fire.element = 3;
  velmo::skill_record_t first_element{};
  first_element.element = 1;  // Not the actor's.

  // The skill's element is the actor's own, so the matchup stands alone in first, while flight
  // adds its malus to second.
  const element_modifiers_t flying_water(3, 5, 1, 1, true, &fire);
  EXPECT_EQ(flying_water.element, 3);
  EXPECT_DOUBLE_EQ(flying_water.first, config(31, 0.5f)) << "3 against 5";
  EXPECT_DOUBLE_EQ(flying_water.second, config(36, -0.15f));

  // own_element is replaced by the actor's element, here 2, and the matchup is then 2 against 3.
  const element_modifiers_t by_own(2, 3, 1, 1, false, &own);
  EXPECT_EQ(by_own.element, 2);
  EXPECT_DOUBLE_EQ(by_own.first, config(31, 0.5f)) << "the actor's own element: no off-element term";

  // Equal elements give no matchup term, which leaves the two terrain terms to be seen by
  // themselves.
  const element_modifiers_t on_water(5, 5, 2, 2, false, &own);
  EXPECT_DOUBLE_EQ(on_water.first, config(40, 0.25f));
  EXPECT_DOUBLE_EQ(on_water.second, config(41, -0.15f));

  // The skill's element 1 is strong against 2 but is not the actor's, so both terms add up: with
  // the fallbacks 0.5 - 0.25 = 0.25.
  const element_modifiers_t off_element(2, 2, 1, 1, false, &first_element);
  EXPECT_DOUBLE_EQ(off_element.first, config(31, 0.5f) + config(39, -0.25f));
  // Without a skill the actor's element is used, and 1 against 5 is the weak side.
  EXPECT_DOUBLE_EQ(element_modifiers_t(1, 5, 1, 1, false, nullptr).first, config(32, -0.3f));
}

}  // namespace
