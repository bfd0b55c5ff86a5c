/*
 * Checks which unit ends up holding a condition after a skill has run, and that a skill's
 * experience reaches the battle's pool. The fixture writes its own condition and passive tables,
 * and each test then builds participants, passes effects to Run and reads the result from the live
 * units, the work records and the reactions in the shared `one`. Tables must be written and
 * unloaded before Run, since a table already in memory would hide the new files.
 */
#include <gtest/gtest.h>

#include "battle/system/system.h"
#include "battle/unit/unit.h"
#include "gamedata/passive/passive_table.h"
#include "gamedata/rules/conditions.h"
#include "gamedata/support/tables.h"
#include "rules_scene.h"

namespace {

using namespace velmo::battle::activeinf;

constexpr int32_t weakness = 0x11000060;

/// One harmful condition that the tests give, with a record that makes it a passive entry.
class Landing : public RulesScene {
 protected:
  // The base constructor has already created the battle here, so the tables are replaced under a
  // running scene. Unloading comes after both writes, so that the next lookup reads the new files.
  Landing() {
    velmo::condition_record_t record{};
    record.id = weakness;
    record.turns = {{{3, 3}, {3, 3}, {3, 3}}};
    record.flags = velmo::condition_flag::harmful;
    WriteRecords<velmo::condition_record_t>(folder, "btCondition", {record});
    WriteDocument(folder, "btPassive", R"({"0x11000060": [[14]]})");
    velmo::passiveinf::unload_passive_table();
    velmo::unload_condition_table();
  }

  static activeinf_ptr SureWeakness() {
    velmo::add_condition_parameters_t parameters;
    parameters.condition = weakness;
    // A chance of 1 makes the landing certain, so the tests need no fixed random numbers.
    parameters.chance = 1;
    return std::make_shared<add_condition_t>(parameters);
  }
};

TEST_F(Landing, ASureConditionLandsOnItsTarget) {
  const auto actor = Participant({1, 1}, 100);
  const auto target = Participant({2, 1}, 100);
  Run(*actor, {SureWeakness()}, {target});
  EXPECT_TRUE(target->live_unit()->passives.has(weakness));
  EXPECT_EQ(target->polarity, 2) << "harmful";
}

TEST_F(Landing, AConditionThatCountsItsTurnsLandsAsOneThatLasts) {
  // Each pass writes the condition again with another turn count, one positive and one negative,
  // and expects the same landing. The passive entry from the constructor stays in use.
  for (const int32_t turns : {3, -2}) {
    SCOPED_TRACE(turns);
    velmo::condition_record_t record{};
    record.id = weakness;
    record.turns = {{{turns, turns}, {turns, turns}, {turns, turns}}};
    record.flags = velmo::condition_flag::harmful | velmo::condition_flag::disabling;
    WriteRecords<velmo::condition_record_t>(folder, "btCondition", {record});
    velmo::unload_condition_table();
    const auto actor = Participant({1, 1}, 100);
    const auto target = Participant({2, 1}, 100);
    Run(*actor, {SureWeakness()}, {target});
    EXPECT_TRUE(target->live_unit()->passives.has(weakness));
    EXPECT_TRUE(target->status_landed) << "a disabling condition";
  }
}

TEST_F(Landing, AReflectedConditionLandsOnTheGiverInstead) {
  const auto actor = Participant({1, 1}, 100);
  const auto target = Participant({2, 1}, 100);
  velmo::passiveinf::revcondition_t mirror;
  mirror.id = 0x02000700;
  mirror.condition = weakness;
  mirror.chance = {1, 1, 1};
  // The mirror must be in the target's passives before Run. Its chances are all 1, so the
  // reflection is as certain as the condition itself.
  Give(*target, mirror);
  Run(*actor, {SureWeakness()}, {target});
  EXPECT_TRUE(actor->live_unit()->passives.has(weakness));
  EXPECT_FALSE(target->live_unit()->passives.has(weakness));
  EXPECT_EQ(one.reactions[reaction_code::reflected].passives.size(), 1u);
}

TEST_F(Landing, OnlyTheFirstActionPassiveThatSucceedsGivesItsCondition) {
  constexpr int32_t slowness = 0x11000061;
  velmo::condition_record_t weak{}, slow{};
  weak.id = weakness;
  slow.id = slowness;
  for (auto* record : {&weak, &slow}) {
    record->turns = {{{3, 3}, {3, 3}, {3, 3}}};
    record->flags = velmo::condition_flag::harmful;
  }
  WriteRecords<velmo::condition_record_t>(folder, "btCondition", {weak, slow});
  WriteDocument(folder, "btPassive", R"({"0x11000060": [[14]], "0x11000061": [[14]]})");
  velmo::passiveinf::unload_passive_table();
  velmo::unload_condition_table();

  skill.flags = velmo::skill_flag::basic;
  const auto actor = Participant({1, 1}, 100);
  const auto target = Participant({2, 1}, 100);
  for (const int32_t condition : {weakness, slowness}) {
    velmo::passiveinf::actcondition_t touch;
    // The low byte of the condition keeps the two ids apart: 0x11000060 gives 0x02000860 and
    // 0x11000061 gives 0x02000861.
    touch.id = 0x02000800 + (condition & 0xff);
    touch.condition = condition;
    touch.add = 1;
    Give(*actor, touch);
  }
  Run(*actor, {HpAttack(-1, 1)}, {target});
  // Both passives are given with the same settings, so the order in which they were given decides:
  // the first one lands and the second does not.
  EXPECT_TRUE(target->live_unit()->passives.has(weakness));
  EXPECT_FALSE(target->live_unit()->passives.has(slowness));
  EXPECT_EQ(one.reactions[reaction_code::action_passive].passives.size(), 1u);
}

TEST_F(Landing, APlayerUnitOutsideThePartyPoolsTheExperienceOfItsSkill) {
  skill.exp_base = 3;
  const auto actor = Participant({1, 1}, 100, 1000, 0, 1);
  actor->live_unit()->flags &= ~velmo::battle::unit::flag::main_party;
  // The pool is read before Run, so the check measures only what this skill adds, whatever the
  // battle began with.
  const int32_t pooled = battle->settlement.exp_pool;
  Run(*actor, {HpAttack(-1, 1)}, {Participant({2, 1}, 100)});
  EXPECT_EQ(battle->settlement.exp_pool, pooled + 3);
}

}  // namespace
