/*
 * Checks how a unit's passive list gains, ages, replaces and drops its entries, against two small
 * tables that the fixture writes. The tests lay conditions or add abilities, then read the list
 * back as raw entries, as tick results or as a snapshot sorted by kind. One application makes an
 * entry for each record its id has in btPassive, so entries and applications are different counts.
 * The loaded tables are shared state outside the list, so they are unloaded before and after a
 * test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "base/support/game_folder.h"
#include "battle/unit/passive_list.h"
#include "gamedata/passive/passive_table.h"
#include "gamedata/rules/conditions.h"
#include "gamedata/support/tables.h"

namespace {

using namespace velmo;
using namespace velmo::battle::unit;
using passiveinf::kind_t;

// Kinds of record, by their codes in the table.
constexpr int counter = 16;
constexpr int longrange = 14;

constexpr int32_t sleep = 0x11000001;   // Disabling, grouped.
constexpr int32_t stun = 0x11000002;    // Disabling, grouped.
constexpr int32_t poison = 0x11000003;  // Harmful, grouped, replaces itself.
constexpr int32_t cheer = 0x11000004;   // Beneficial, not grouped; ends poison.
constexpr int32_t ability = 0x02000001;
constexpr int32_t other_ability = 0x02000002;
constexpr int32_t item_set = 0x03000001;

class Passives : public testing::Test {
 protected:
  Passives() {
    // Nothing loads the tables by hand: once they are unloaded, the next lookup reads the files
    // written below.
    passiveinf::unload_passive_table();
    unload_condition_table();
    // An inner list is one record and begins with its kind code. Poison has two, kinds 16 and 14,
    // so laying it once gives two entries. The ids 0x02000003, 0x02000009 and 0x11000005 are
    // absent, and the tests rely on that to get ids without records.
    WriteDocument(folder, "btPassive", R"({
      "0x11000001": [[16]], "0x11000002": [[14]], "0x11000003": [[16], [14]], "0x11000004": [[14]],
      "0x02000001": [[16]], "0x02000002": [[14]], "0x03000001": [[14]], "0x11000009": [[14]]})");
    WriteRecords<condition_record_t>(folder, "btCondition",
                                     {
                                         condition(sleep, {1, 1}, 0x9),
                                         condition(stun, {2, 2}, 0x9),
                                         condition(poison, {3, 3}, 0x15),
                                         condition(cheer, {-2, -2}, 0x2, poison),
                                     });
  }
  ~Passives() override {
    passiveinf::unload_passive_table();
    unload_condition_table();
  }

  static condition_record_t condition(int32_t id, condition_record_t::turns_t turns, uint32_t flags,
                                      int32_t replaces = 0) {
    return {.id = id, .turns = {turns, turns, turns}, .replaces = replaces, .flags = flags};
  }

  /// Lays a condition with these durations for the player's side.
  int32_t Lay(int32_t id, condition_record_t::turns_t turns, int32_t extension = 0) {
    // Works on a copy, so the loaded table keeps its own durations. Slot 0 is the range for side
    // 1, passed below. The id must be in btCondition, as the result of the lookup is dereferenced
    // at once.
    condition_record_t record = *find_condition(id);
    record.turns[0] = turns;
    return list.add_condition(record, 1, 0x10000007, extension);
  }

  size_t Count(int32_t id) const {
    return std::ranges::count_if(list.entries(), [id](const passive_t& entry) { return entry.id == id; });
  }

  GameFolder folder;
  passive_list_t list;
};

// The return value is the duration laid, with its sign. An extension changes the length and leaves
// the sign: {2, 2} with 3 gives 5, while {-2, -2} with -5 would drop below one turn, is held there
// and comes back as -1.
TEST_F(Passives, AConditionLastsAsItsRangeForTheRulesSideSays) {
  const struct {
    condition_record_t::turns_t turns;
    int32_t extension;
    int32_t lowest, highest;
  } cases[] = {
      {{2, 2}, 0, 2, 2},     {{-3, -1}, 0, -3, -3},  // No draw: |lo| is not below |hi|.
      {{-1, -3}, 0, -3, -1}, {{0, 0}, 0, 0, 0},      // Not laid at all.
      {{2, 2}, 3, 5, 5},     {{-2, -2}, -5, -1, -1}, {{0, 0}, 4, 0, 0},
  };
  for (const auto& c : cases) {
    for (int round = 0; round < 20; ++round) {
      const int32_t turns = Lay(sleep, c.turns, c.extension);
      EXPECT_GE(turns, c.lowest) << c.turns.min << ", " << c.turns.max << " + " << c.extension;
      EXPECT_LE(turns, c.highest) << c.turns.min << ", " << c.turns.max << " + " << c.extension;
    }
  }
  EXPECT_EQ(list.add_condition(*find_condition(sleep), 4, 0, 0), 0) << "no fourth side";
  EXPECT_EQ(list.add_condition(condition(0x11000005, {1, 1}, 0), 1, 0, 0), 0) << "a condition without records";
}

// tick(false) counts down positive durations and tick(true) negative ones, towards zero: stun goes
// from -2 to -1, still running, and expires on the next call. max_turns gives the length without
// its sign, hence 1.
TEST_F(Passives, TicksOfOneKindCountOnlyTheirOwnDurations) {
  Lay(sleep, {1, 1});
  Lay(stun, {-2, -2});
  const auto before = list.snapshot();
  const auto positive = list.tick(false);
  EXPECT_EQ(positive.expired, std::vector<int32_t>{sleep});
  EXPECT_TRUE(positive.running.empty());
  EXPECT_NE(list.snapshot(), before) << "an expiry drops the snapshot";
  const auto negative = list.tick(true);
  EXPECT_EQ(negative.running, std::vector<int32_t>{stun});
  EXPECT_EQ(list.max_turns(stun), 1);
  EXPECT_EQ(list.tick(true).expired, std::vector<int32_t>{stun});
  EXPECT_TRUE(list.entries().empty());
}

TEST_F(Passives, ConditionsStackUnlessTheyReplaceThemselves) {
  Lay(sleep, {1, 1});
  Lay(sleep, {3, 3});
  EXPECT_EQ(Count(sleep), 2u);
  EXPECT_EQ(list.max_turns(sleep), 3);
  // cure takes one entry for each record of the id, while remove takes every entry of it.
  list.cure(sleep);
  EXPECT_EQ(Count(sleep), 1u) << "one application goes";
  Lay(sleep, {1, 1});
  list.remove(sleep);
  EXPECT_EQ(Count(sleep), 0u);

  Lay(poison, {3, 3});
  // The second application pushes out the first. Stacked like sleep, poison would have four
  // entries here.
  Lay(poison, {3, 3});
  EXPECT_EQ(Count(poison), 2u) << "one entry for each of its two records";
  list.cure(poison);
  EXPECT_EQ(Count(poison), 0u) << "the first entry of each record";
  Lay(poison, {3, 3});
  Lay(cheer, {-2, -2});
  EXPECT_EQ(Count(poison), 0u) << "ended by the condition that replaces it";
}

// Cheer is beneficial but ungrouped, so the group queries here miss it, even condition_group::all,
// while a query by its own id finds it.
TEST_F(Passives, GroupsNameTheirGroupedMembers) {
  Lay(stun, {2, 2});
  Lay(cheer, {-2, -2});
  EXPECT_TRUE(list.has(condition_group::disabling)) << "the second disabling condition is enough";
  EXPECT_FALSE(list.has(condition_group::beneficial)) << "only the disabling group is asked by its members";
  const auto view = list.snapshot();
  EXPECT_TRUE(has_source(*view, condition_group::disabling));
  EXPECT_FALSE(has_source(*view, condition_group::beneficial)) << "cheer is not grouped";
  EXPECT_EQ(count_source(*view, condition_group::all), 1);
  EXPECT_EQ(count_source(*view, cheer), 1);
  list.remove(condition_group::disabling);
  EXPECT_EQ(Count(stun), 0u);
  EXPECT_EQ(Count(cheer), 1u);
}

TEST_F(Passives, TheSnapshotIsSortedByKindAndRebuiltAfterAChange) {
  EXPECT_TRUE(list.add_passive(ability));        // A counter.
  EXPECT_TRUE(list.add_passive(other_ability));  // Long range.
  EXPECT_FALSE(list.add_passive(0x02000009));
  // Kind 14 sorts before kind 16, so other_ability comes first although it was added second.
  const auto view = list.snapshot();
  ASSERT_EQ(view->size(), 2u);
  EXPECT_EQ((*view)[0]->kind, kind_t::longrange);
  EXPECT_EQ((*view)[1]->kind, kind_t::counter);
  EXPECT_EQ(list.snapshot(), view);
  EXPECT_TRUE(has_kind(*view, kind_t::counter));
  // A call replaces the item passives set before, and the 0 adds nothing: two abilities and one
  // set make 3 entries, and clearing the set leaves 2.
  list.set_item_passives({item_set, 0});
  EXPECT_EQ(list.snapshot()->size(), 3u);
  list.set_item_passives({});
  EXPECT_EQ(list.snapshot()->size(), 2u);
  EXPECT_EQ(counter, static_cast<int>(kind_t::counter));
  EXPECT_EQ(longrange, static_cast<int>(kind_t::longrange));
}

TEST_F(Passives, InnateSetsAndAttachedAbilities) {
  list.init_passives(ability, other_ability, 1, 0x8000);
  EXPECT_EQ(list.innate_ability, ability);
  EXPECT_EQ(list.known_abilities, (std::set<int32_t>{ability, other_ability})) << "a main party unit has both";

  passive_list_t ordinary;
  ordinary.init_passives(ability, 0x02000009, 2, 0);
  EXPECT_TRUE(ordinary.innate_ability == ability || ordinary.innate_ability == 0);
  EXPECT_TRUE(ordinary.known_abilities.empty()) << "an enemy's abilities are learnt in battle";

  list.attach_ability(0x02000003, 0, true);  // Has no records: nothing is attached.
  EXPECT_EQ(list.attached_ability(), ability);
  EXPECT_EQ(Count(other_ability), 0u) << "any ability but the innate one goes";
  // The second argument decides whether the ability becomes known. With 0, known_abilities holds
  // just the innate one, although init_passives had put both in; with 1 it gains other_ability.
  list.attach_ability(other_ability, 0, false);
  EXPECT_EQ(list.known_abilities, std::set<int32_t>{ability});
  list.attach_ability(other_ability, 1, false);
  EXPECT_EQ(list.known_abilities, (std::set<int32_t>{ability, other_ability}));
}

TEST_F(Passives, TheBondConditionListsItsSources) {
  WriteRecords<condition_record_t>(folder, "btCondition", {condition(bond_condition, {1, 1}, 0)});
  WriteDocument(folder, "btPassive", R"({"0x11000101": [[14]]})");
  // Unloaded after the files are rewritten, so that find_condition below reads the bond's record.
  passiveinf::unload_passive_table();
  unload_condition_table();
  // The sources come back in ascending order, not in the order laid, and the source 0 is left out.
  list.add_condition(*find_condition(bond_condition), 1, 0x10000009, 0);
  list.add_condition(*find_condition(bond_condition), 1, 0x10000003, 0);
  list.add_condition(*find_condition(bond_condition), 1, 0, 0);
  EXPECT_EQ(list.condition_sources(), (std::vector<uint32_t>{0x10000003, 0x10000009}));
}

}  // namespace
