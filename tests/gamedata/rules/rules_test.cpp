/*
 * Checks the rules that skills, conditions, active effects and passives follow, mostly with tables
 * of a few rows written just before use. `Passives` turns a JSON list into passive records, which
 * the later tests feed to the functions that total up elements, status, movement and skills.
 * Tables stay loaded once read, so a test that writes one again must unload or reset it first.
 */
#include <gmock/gmock.h>

#include <cmath>

#include "gamedata/passive/bonuses.h"
#include "gamedata/passive/kinds.h"
#include "gamedata/passive/passive_table.h"
#include "gamedata/player/skill_list.h"
#include "gamedata/rules/active_table.h"
#include "gamedata/rules/conditions.h"
#include "gamedata/rules/skills.h"
#include "gamedata/support/tables.h"

namespace velmo {
namespace {

using namespace passiveinf;
using testing::ElementsAre;
using testing::Pair;

struct Rules : testing::Test {
  passive_list_t Passives(const std::string& definitions, int32_t id = 1) {
    // Each call replaces the whole document with a single id, so the table read for the previous
    // call has to go first.
    unload_passive_table();
    WriteDocument(folder, "btPassive", "{\"" + std::to_string(id) + "\": " + definitions + "}");
    return find_passives(id);
  }

  GameFolder folder;
};

TEST(SkillCost, IsAnAmountOrAShare) {
  struct : has_vital_t {
    vital_t vital() const override { return {50, 20}; }
    vital_t limit() const override { return {100, 57}; }
  } user;
  // The top bits choose what the cost is a percentage of: 0xA0000000 takes 30% of the mp limit 57,
  // 17.1 and so 17, and 0x60000000 takes 30% of the current mp 20, which is 6. With 0x80000000
  // alone no stat is named and 30 stays an amount. Fractions are cut off, but a cost above 0 is at
  // least 1.
  const struct {
    float cost;
    uint32_t flags;
    int amount;
  } cases[] = {{0, 0, 0},
               {0.4f, 0, 1},
               {2.5f, 0, 2},
               {30, 0xA0000000, 17},
               {30, 0x90000000, 30},
               {30, 0x50000000, 15},
               {30, 0x60000000, 6},
               {30, 0x80000000, 30},
               {1, 0x60000000, 1}};
  for (const auto& c : cases) EXPECT_EQ(compute_rate_amount({.cost = c.cost, .flags = c.flags}, &user), c.amount);
  // With no user there is nothing to take a share of, so the cost counts as an amount.
  EXPECT_EQ(compute_rate_amount({.cost = 30, .flags = 0xA0000000}), 30);
}

TEST_F(Rules, CountConditionsByGroup) {
  WriteRecords<condition_record_t>(
      folder, "btCondition",
      {{.id = 1, .flags = 0xD}, {.id = 2, .flags = 5}, {.id = 3, .flags = 3}, {.id = 4, .flags = 4}});
  // The ids from 0x11FFFFFC to 0x11FFFFFF count the records whose flags fit the group, so
  // 0x11FFFFFE finds 2 of the four. Another id counts as 1 even if the table lacks it, like
  // 0x11000002, and 0 counts as none.
  const struct {
    int32_t id, count, voice;
  } cases[] = {{0x11FFFFFC, 1, 21}, {0x11FFFFFD, 1, 0},  {0x11FFFFFE, 2, 0}, {0x11FFFFFF, 3, 0},  {0, 0, 0},
               {0x11000002, 1, 21}, {0x1100000A, 1, 29}, {0x1100000B, 1, 0}, {0x1100000F, 1, 30}, {3, 1, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(count_condition_group(c.id), c.count) << std::hex << c.id;
    EXPECT_EQ(special_id_class(c.id), c.voice) << std::hex << c.id;
  }
}

TEST_F(Rules, ReadEffectLists) {
  WriteDocument(folder, "btActive",
                R"({"012": [1, 2], "12": [9], "2": [[3, 7], [17], 5, [], [{}], [6, 8], [7, 0.5]], "3": [{}, 1]})");
  // "012" and "12" are the same id, and the first one written wins. Its list begins with a code,
  // so the whole of it is one effect.
  const auto& attack = std::get<attack_parameters_t>(find_effect_list(12).at(0).parameters);
  EXPECT_EQ(attack.target_stat, stat_t::mp);
  EXPECT_EQ(attack.kind(), power_kind_t::physical);

  const effect_list_t& list = find_effect_list(2);
  // The bare 5, the empty list and the one that begins with an object are dropped, while the code
  // 17 keeps its place as a `nop`.
  ASSERT_EQ(list.size(), 4u);
  // A missing chance is not a number here, so it can be told from 0; a theft fills its missing
  // chances with 0.
  EXPECT_TRUE(std::isnan(std::get<add_condition_parameters_t>(list[0].parameters).chance));
  EXPECT_EQ(list[1].code, effect_code_t::nop);
  EXPECT_EQ(list[2].rule_code(), effect_code_t::add_condition);
  EXPECT_THAT(std::get<theft_parameters_t>(list[3].parameters).chance, ElementsAre(0.5, 0, 0));
  EXPECT_TRUE(find_effect_list(3).empty()) << "a list must begin with an effect or with a code";

  WriteDocument(folder, "btActive", "[]");
  reset_active_rules();
  // A document that is no object still leaves one entry, an empty list under -1.
  EXPECT_THAT(get_active_table(), ElementsAre(Pair(-1, testing::IsEmpty())));
}

TEST_F(Rules, HaveAPassiveClassForEachCode) {
  for (int code = -1; code <= 41; ++code) {
    const passive_list_t records = Passives("[" + std::to_string(code) + "]");
    // The condition serves as the expected size, 1 or 0. Code 1 alone gives no record because it
    // needs the inner list seen in the next test.
    ASSERT_EQ(records.size(), code >= 2 && code <= 40 && code != 35) << code;
    for (const passive_ptr& record : records) EXPECT_EQ(static_cast<int>(record->clone()->kind), code);
  }
}

TEST_F(Rules, ReadTheFieldsOfPassives) {
  WriteRecords<condition_record_t>(folder, "btCondition", {{.id = 0x11000001, .flags = 5}});
  const passive_list_t records = Passives(
      R"([[1, 7, [5, 0.25, 0, 1, 3]], [1, 7], [1, 2, [1, 3, [2]]], [24, 2, 9, 6], [17, 1, "x", 3, "spark"], [32, true]])",
      0x11000001);
  // Of the six definitions, [1, 7] without an inner list and the one with [1, 3, [2]] give no
  // record.
  ASSERT_EQ(records.size(), 4u);
  const damage_t& damage = *records[0]->as<damage_t>();
  // The 5 is not in the definition: it comes from the flags of the condition that shares the
  // passives' id.
  EXPECT_EQ(std::tuple(damage.param, damage.add, damage.power_kind, damage.condition_flags),
            std::tuple(7, 0.25f, 3, 5u));
  const turncondition_t& turn = *records[1]->as<turncondition_t>();
  EXPECT_EQ(std::tuple(turn.moment, turn.spare, turn.condition), std::tuple(2, 9, 6));
  EXPECT_THAT(records[2]->as<retort_t>()->rate, ElementsAre(1, 0, 3));
  EXPECT_EQ(records[2]->clone()->as<retort_t>()->effect, "spark");
  EXPECT_GT(records[3]->as<inability_t>()->chance, 1);
}

TEST_F(Rules, AddUpPassives) {
  // The element named most often wins. A tie between 2 and 3 gives 0 and not the unit's own 5,
  // which stays only if no passive of this code speaks.
  EXPECT_EQ(element_of(5, Passives("[[2, 2], [2, 3], [2, 2]]")), 2);
  EXPECT_EQ(element_of(5, Passives("[[2, 2], [2, 3]]")), 0);
  EXPECT_EQ(element_of(5, Passives("[[2, -1], [2, 5], [2, 1]]")), 5);
  EXPECT_EQ(element_of(5, Passives("[16]")), 5);

  // For the first stat the amounts and the share add up to 1 + 2 + 40 * 0.5 = 23. The record with
  // code 5 adds nothing here.
  EXPECT_EQ(status_bonus({40, 8, 8, 8}, Passives("[[4, 1, 0.5, 1], [4, 2, 0, 1], [5, 9, 0, 2], [4, 3, 0, 4]]")),
            (stat_block_t{23, 0, 0, 3}));
  EXPECT_EQ(move_power_bonus({4, 4, 4}, Passives("[[4, 1, 0, 7], [4, 0, 1, 7], [4, 0, 1, 8], [4, 2, 0, 9]]")),
            (move_power_t{2, 0, 2}));
  EXPECT_EQ(move_power_bonus({0, 1, 0x7FFFFFFF}, Passives("[[4, -2, 0, 5], [4, 1, 0, 6]]")), (move_power_t{0, -1, 0}));
}

TEST_F(Rules, CollectSkills) {
  WriteRecords<skill_record_t>(folder, "btSkill", {{4}, {3}, {2}, {1}});
  const bt_unit_t unit{.skills = {{{1, 0.5f, 1}, {9, 1, 1}, {2, 1, 6}, {1, 0.75f, 5}}}};
  const auto collect = [&](const std::string& passives) {
    std::vector<std::pair<int32_t, float>> list;
    for (const auto& [record, weight] : collect_unit_skills(&unit, 5, Passives(passives))) {
      list.emplace_back(record->id, weight);
    }
    return list;
  };
  // At level 5 the unit lacks skill 2, which needs level 6, and skill 9 is not in the table.
  // Passives add 4 and 3 once each, in the table's order and with weight 0.2, but not 1, which the
  // unit already has.
  EXPECT_THAT(collect("[[3, 3], [3, 1], [3, 4], [3, 3]]"),
              ElementsAre(Pair(1, 0.5f), Pair(1, 0.75f), Pair(4, 0.2f), Pair(3, 0.2f)));
  // Code 34 replaces everything else: the unit's own skills and the added 4 are gone, and the
  // reserved ones get weight 1. If the table has none of them, the list stays empty.
  EXPECT_THAT(collect("[[34, 2], [3, 4], [34, 3], [34, 2]]"), ElementsAre(Pair(3, 1), Pair(2, 1)));
  EXPECT_THAT(collect("[34, 99]"), ElementsAre());
}

}  // namespace
}  // namespace velmo
