/*
 * Checks the commands that act on several units at once, chosen by name, id or side. The tests
 * share one script, change the battle through `Run` or a direct call, and then read `out` or the
 * flags by index. This works because `Units` returns the units in the order of the script.
 */
#include <gtest/gtest.h>

#include "battle/stage/stage_battle.h"

namespace velmo::battle {
namespace {

using UnitLoops = StageBattle;

// By index: 0 is the party's unit, 1 is Gloom, who starts with flag 0x20, 2 is the moth and 3 the
// bramble.
constexpr const char* two_sides = R"([
  [7, 1, 10, -1, 0, 0, 0, 0],
  [7, 2, 1000, 1, 2, 2, 0, 0, 100, "0x20", "Gloom"],
  [7, 2, 1010, 1, 2, 4, 0, 0],
  [7, 2, 1040, 1, 1, 6, 0, 0]
])";

TEST_F(UnitLoops, ANameAndASideBothSelect) {
  const auto battle = Build(two_sides);
  // Either selector is enough: the name finds Gloom, and side 2 brings in the moth as well.
  Run(*battle, R"([14, "Gloom", 2])");
  const auto units = Units(*battle);
  ASSERT_EQ(units.size(), 4u);
  EXPECT_EQ(units[0]->out, 0);
  EXPECT_EQ(units[1]->out, -1);
  EXPECT_EQ(units[2]->out, -1);
  EXPECT_EQ(units[3]->out, 0);  // The bramble is no unit that selectors see.
  EXPECT_EQ(units[1]->fall_action_count, battle->action_count);
}

TEST_F(UnitLoops, TheEventsSideSelectsThatSide) {
  const auto battle = Build(two_sides);
  // The event names unit 1000 only, but 369098755 stands for its side, so the moth goes too.
  battle->event_contexts[0] = {.battle_id = 0x100003E8, .unit_id = 1000, .side = 2};
  Run(*battle, "[14, 369098755, 0, 1]");
  const auto units = Units(*battle);
  EXPECT_EQ(units[0]->out, 0);
  EXPECT_EQ(units[1]->out, 3);
  EXPECT_EQ(units[2]->out, 3);
}

TEST_F(UnitLoops, MarkersAreSetAndClearedOnce) {
  const auto battle = Build(two_sides);
  const auto gloom = Named(*battle, "Gloom");
  Run(*battle, "[18, 1010, 0, 96]");       // 0x20 | 0x40 on the moth.
  Run(*battle, "[19, 369098756, 0, 32]");  // Clears 0x20 of every unit that has it.
  EXPECT_FALSE(gloom->flags & unit::flag::marker_2);
  // The moth had 0x60 and keeps 0x40, as the second command clears nothing but 0x20.
  EXPECT_TRUE(Units(*battle)[2]->flags & unit::flag::marker_3);
  EXPECT_FALSE(Units(*battle)[2]->flags & unit::flag::marker_2);
}

TEST_F(UnitLoops, VictoryWithdrawsEveryOtherSide) {
  const auto battle = Build(two_sides);
  battle->withdraw_enemies();
  const auto units = Units(*battle);
  EXPECT_EQ(units[0]->out, 0);
  EXPECT_EQ(units[1]->out, -1);
  EXPECT_EQ(units[2]->out, -1);
}

}  // namespace
}  // namespace velmo::battle
