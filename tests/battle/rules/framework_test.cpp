/*
 * Checks the frame around the effects: how a list of them is put into words, and how the outcome
 * of one effect on a target decides whether the next still acts on it. The first test goes from
 * data files to text, the others send short effect lists through Run and read the target's HP.
 */
#include <gtest/gtest.h>

#include "battle/rules/streams.h"
#include "gamedata/rules/active_table.h"
#include "gamedata/text/text_table.h"
#include "rules_scene.h"

namespace {

using namespace velmo::battle::activeinf;

class Framework : public RulesScene {};

TEST_F(Framework, PowersAreDescribedInTheirColoursAndTheTextsCannotAskForMoreThanTheyGet) {
  WriteDocument(folder, "btText", R"({"0": {"7": "+", "8": "-", "13": "max ", "14": "%s%s %d%%", "15": "%s%s %d%% %s%d",
                                            "16": "%s%d%s", "67": "HP", "69": "Atk", "70": "Mind"}})");
  WriteDocument(folder, "btActive", R"({"1": [[9], [1, 1, 3, -5, 0.2]], "2": [2, 1, "0x10001", 0, -0.5],
                                        "3": [2, 1, 4, 30, -1], "4": [1, 1, 11], "5": [[9], [1, 1, 3, -1e30, 1e30]]})");
  // The texts, the active rules and the streams are all reset before the first lookup, so that
  // none of them serves earlier content.
  velmo::unload_text_table();
  velmo::reset_active_rules();
  reset_rule_streams();
  // A rate of 0.2 is shown as (1 + 0.2) x 100 = 120%, and a base of -5 as a sign text and the
  // amount 5.
  EXPECT_EQ(describe_effect_list(find_activeinf_list(1), false), "Atk 120% -5");
  EXPECT_EQ(describe_effect_list(find_activeinf_list(2), true), "[4020ff]max HP 50%[]");
  EXPECT_EQ(describe_effect_list(find_activeinf_list(3), true), "[ff4020]+30%s[]") << "a third directive stays";
  EXPECT_EQ(describe_effect_list(find_activeinf_list(4), true), "");
  // Sign and amount are separate, so the amount is capped at 2147483647 and the minimum of int32_t
  // does not appear.
  EXPECT_EQ(describe_effect_list(find_activeinf_list(5), false), "Atk 2147483647% -2147483647")
      << "beyond every integer";
}

TEST_F(Framework, AMissedTargetIsPassedOverUnlessTheFirstEffectWasOnAConditionWhichMarksItHit) {
  const auto removal = std::make_shared<del_condition_t>(0x11000050);
  const struct {
    activeinf_ptr first;
    float hp_left;
  } cases[] = {{HpAttack(-1, 10), 0}, {removal, -10}};
  for (const auto& c : cases) {
    const auto actor = Participant({1, 1}, 100);
    const auto fallen = Participant({2, 1}, 0);  // Down already: the first test fails.
    Run(*actor, {c.first, HpAttack(-1, 10)}, {fallen});
    EXPECT_FLOAT_EQ(fallen->hp, c.hp_left);
  }
}

TEST_F(Framework, AfterANopTheSecondEffectJudgesTheTargetFirst) {
  const auto actor = Participant({1, 1}, 100);
  const auto target = Participant({2, 1}, 300);
  // The nop makes no judgement, so the attack must do it although it comes second. Otherwise the
  // target would be passed over as not hit.
  Run(*actor, {std::make_shared<nop_t>(), HpAttack(-1, 10)}, {target});
  EXPECT_TRUE(target->hit);
  EXPECT_EQ(target->participations, 1) << "the nop touches nothing";
  EXPECT_FLOAT_EQ(target->hp, 290);
}

}  // namespace
