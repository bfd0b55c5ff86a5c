/*
 * Builds battles from stage scripts written as JSON lists and checks when the events defined in
 * them fire. An event's body mostly sets a variable through opcode 22, and the tests read that
 * variable back as proof that the body ran. Stage commands run while the battle is built, later
 * ones come in through Run, and the tests then fire turn, named, defeat or unit events by hand.
 * Several tests set a variable back to 0 between firings, because a value left over would look
 * like a second run.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "battle/stage/event_lists.h"
#include "battle/stage/stage_battle.h"
#include "battle/stage/variables.h"
#include "battle/territory/territories.h"
#include "battle/unit/logical.h"

namespace velmo::battle {
namespace {

using Events = StageBattle;

// Reads 0 while the battle has no variables yet, so a test can ask for a variable before anything
// has set one.
int32_t Var(const system_t& battle, const char* name) { return battle.variables ? battle.variables->get(name) : 0; }

TEST_F(Events, TurnEventsFireOnceAtTheirSidesTurn) {
  // The number after the body is the turn, and the optional one after it is the side. The first
  // event names no side and fires for side 1; the second waits for side 2 in the same turn.
  const auto battle = Build(R"([[1, 1, [[22, "a", 1]], 3], [1, 1, [[22, "b", 1]], 3, 2]])");
  EXPECT_FALSE(battle->fire_turn_events(1, 2));
  EXPECT_TRUE(battle->fire_turn_events(1, 3));
  EXPECT_EQ(Var(*battle, "a"), 1);
  EXPECT_EQ(Var(*battle, "b"), 0);
  EXPECT_FALSE(battle->fire_turn_events(1, 3));
  EXPECT_TRUE(battle->fire_turn_events(2, 3));
  EXPECT_EQ(Var(*battle, "b"), 1);
}

TEST_F(Events, TurnsAheadCountFromTheSideThatPlays) {
  const auto battle = Build("[]");
  // Set before the events are defined, because their turns are counted from here. Half turn 9 is
  // side 1's turn 5 and half turn 10 is side 2's turn 5, and one event is expected at each.
  battle->half_turns = 8;  // Side 2 plays its turn 4.
  Run(*battle, R"([1, 2, [[22, "next", 1]], 0, true])");
  Run(*battle, R"([1, 2, [[22, "later", 1]], 1])");
  EXPECT_TRUE(battle->fire_turn_events(1, 5));
  EXPECT_TRUE(battle->fire_turn_events(2, 5));
  EXPECT_EQ(Var(*battle, "next") + Var(*battle, "later"), 2);
}

TEST_F(Events, NamedEventsStopForGoodAfterOpcodeTwo) {
  const auto battle = Build(R"([
    [1, 7, [[22, "calls", 1], [2], [22, "after", 1]], "stop"],
    [1, 7, [[22, "again", 1]], "go"]
  ])");
  EXPECT_TRUE(battle->call_event("stop"));
  EXPECT_EQ(Var(*battle, "after"), 1);  // The rest of the list still runs.
  // Back to 0, so that a second run of the stopped event would show.
  battle->variables->set("calls", 0);
  EXPECT_FALSE(battle->call_event("stop"));
  EXPECT_EQ(Var(*battle, "calls"), 0);
  // This event has no opcode 2 in its body, so it answers every call.
  EXPECT_TRUE(battle->call_event("go"));
  EXPECT_TRUE(battle->call_event("go"));
  EXPECT_FALSE(battle->call_event("nobody"));
}

TEST_F(Events, AnEventThatFailsIsOverAndLeavesTheNextFiringToTheOthers) {
  // Both events answer to the same name, and the first fails halfway, at opcode 5. What it did
  // before that stays done, the exception reaches the caller, and the second event has to wait for
  // the next call.
  const auto battle = Build(R"([
    [1, 7, [[22, "tries", 1], [5, "nowhere"], [22, "rest", 1]], "x"],
    [1, 7, [[22, "other", 1]], "x"]
  ])");
  EXPECT_THROW(battle->call_event("x"), std::runtime_error);
  EXPECT_EQ(Var(*battle, "tries"), 1);
  EXPECT_EQ(Var(*battle, "rest") + Var(*battle, "other"), 0) << "the call ends where the event failed";
  EXPECT_TRUE(battle->call_event("x"));
  EXPECT_EQ(Var(*battle, "tries"), 1) << "the failed event does not run again";
  EXPECT_EQ(Var(*battle, "other"), 1);
}

TEST_F(Events, BlocksRunAtOnceByVariantAndComparison) {
  // The comparisons follow the two assignments because blocks run where they stand in the script.
  // With a and b both 2, comparison 5 accepts 2 against 2, 6 rejects 1 against 2, and 7 runs
  // nothing. An operand may be a number or the name of a variable.
  const char* stage = R"([
    [1, 8, [[22, "variant", 1]], 1], [1, 8, [[22, "plain", 1]], 0], [1, 8, [[22, "never", 1]]],
    [22, "a", 2], [22, "b", 2],
    [1, 9, [[22, "le", 1]], "a", 5, "b"], [1, 9, [[22, "ge", 1]], 1, 6, "b"], [1, 9, [[22, "bad", 1]], "a", 7, "b"]
  ])";
  const auto plain = Build(stage);
  EXPECT_EQ(Var(*plain, "plain") + Var(*plain, "variant") + Var(*plain, "never"), 1);
  EXPECT_EQ(Var(*plain, "le"), 1);
  EXPECT_EQ(Var(*plain, "ge"), 0);
  EXPECT_EQ(Var(*plain, "bad"), 0);
  const auto variant = Build(stage, true);
  EXPECT_EQ(Var(*variant, "variant"), 1);
  EXPECT_EQ(Var(*variant, "plain"), 0);
}

TEST_F(Events, EmptyFiltersMakeNoTerritory) {
  const auto battle = Build(R"([[1, 3, [[2]], 0, []], [1, 4, [[2]], 1, [], 0, []], [1, 3, [[2]], 1, [], 1, 1]])");
  int count = 0;
  // The comma expression counts the territory and then hands false back to for_each.
  battle->territories->for_each([&](territory::territory_t&) { return ++count, false; });
  EXPECT_EQ(count, 1);
}

TEST_F(Events, DefeatEventsFireForTheirUnitsInOrder) {
  // The filters name units by id or by name, so the first three events all match the same fallen
  // unit. Two of them write to "first": it ends at 2 only if the later definition ran last.
  const auto battle = Build(R"([
    [7, 2, 1000, 1, 2, 1, 1, 0, 100, 0, "Gloom"],
    [7, 2, 1010, 1, 2, 3, 1, 0],
    [1, 5, [[22, "first", 1]], 0, [1000]],
    [1, 5, [[22, "second", 1], [2]], 0, ["Gloom"]],
    [1, 5, [[22, "first", 2]], 0, [1000]],
    [1, 5, [[22, "survivor", 1]], 0, [1010], true]
  ])");
  const auto gloom = Named(*battle, "Gloom");
  ASSERT_TRUE(gloom);
  EXPECT_TRUE(battle->fire_defeat_events({gloom}, nullptr));
  EXPECT_EQ(Var(*battle, "first"), 2);  // Both ran, in the order of definition.
  EXPECT_EQ(Var(*battle, "second"), 1);
  EXPECT_EQ(Var(*battle, "survivor"), 1);  // Only the moth is left on that side.
  battle->variables->set("second", 0);
  battle->variables->set("survivor", 0);
  // The list passed in says who has fallen; no HP is changed. With both units in it, the survivor
  // event has no survivor left.
  battle->fire_defeat_events({gloom, Units(*battle)[1]}, nullptr);
  EXPECT_EQ(Var(*battle, "second"), 0);    // It ran opcode 2.
  EXPECT_EQ(Var(*battle, "survivor"), 0);  // Nobody is left on that side.
}

TEST_F(Events, DefeatedByEventsFollowTheVictorOrTheLastAttacker) {
  const auto battle = Build(R"([
    [7, 1, 10, -1, 0, 0, 0, 0], [7, 2, 1000, 1, 2, 2, 0, 0],
    [1, 10, [[22, "by_ten", 1]], 0, [1000], 0, [10]],
    [1, 10, [[22, "by_moth", 1]], 0, [1000], 0, [1010]]
  ])");
  const auto units = Units(*battle);
  const auto& sprite = units[1];
  EXPECT_FALSE(battle->fire_defeat_events({sprite}, nullptr));  // Nobody hit it.
  // Only the id of the last attacker is compared: no unit 1010 stands on this stage, yet the event
  // fires.
  sprite->last_hit.unit_id = 1010;
  EXPECT_TRUE(battle->fire_defeat_events({sprite}, nullptr));
  EXPECT_EQ(Var(*battle, "by_moth"), 1);
  EXPECT_TRUE(battle->fire_defeat_events({sprite}, units[0]));  // The victor holds over the last attacker.
  EXPECT_EQ(Var(*battle, "by_ten"), 1);
}

TEST_F(Events, EventsDefinedDuringAPassWaitForTheNext) {
  const auto battle = Build(R"([
    [1, 7, [[22, "outer", 1], [1, 7, [[22, "inner", 1]], "x"]], "x"],
    [1, 1, [[22, "a", 1], [1, 1, [[22, "b", 1]], 3]], 3]
  ])");
  EXPECT_TRUE(battle->call_event("x"));
  EXPECT_EQ(Var(*battle, "outer"), 1);
  EXPECT_EQ(Var(*battle, "inner"), 0);
  // The inner event was defined during the first call and is ready for this one.
  EXPECT_TRUE(battle->call_event("x"));
  EXPECT_EQ(Var(*battle, "inner"), 1);
  EXPECT_TRUE(battle->fire_turn_events(1, 3));
  EXPECT_EQ(Var(*battle, "b"), 1);  // A turn event defined for the turn that fires runs at once.
}

TEST_F(Events, VitalityFiresWhenItFirstDropsToTheRatio) {
  const auto battle = Build(R"([[7, 2, 1000, 1, 2, 1, 1, 0], [1, 12, [[22, "low", 1]], 0, [1000], 0.5]])");
  const auto unit = Units(*battle).at(0);
  const float most = unit->logical()->stats.hp;
  // Sets the unit to a share of its full HP, clears the variable, fires the vitality events and
  // returns whether the body ran.
  const auto hit = [&](float share) {
    unit->hp = most * share;
    unit->invalidate_logical();
    if (battle->variables) battle->variables->set("low", 0);
    battle->fire_unit_events({unit}, event_lists(*battle).vitality);
    return Var(*battle, "low");
  };
  // The ratio is 0.5. A share of 0.6 is above it, 0.4 crosses it and fires, and 0.2 is still
  // below, so nothing new happens. Recovering to 0.9 arms the event again, and 0.3 fires it once
  // more.
  EXPECT_EQ(hit(0.6f), 0);
  EXPECT_EQ(hit(0.4f), 1);
  EXPECT_EQ(hit(0.2f), 0);
  EXPECT_EQ(hit(0.9f), 0);
  EXPECT_EQ(hit(0.3f), 1);
}

TEST_F(Events, AnEventUnitsFilterNamesThatUnit) {
  const auto battle = Build(R"([
    [7, 2, 1000, 1, 2, 1, 1, 0], [7, 2, 1000, 1, 2, 2, 1, 0],
    [1, 6, [[1, 5, [[22, "fell", 1]], 0, [369098753]]], 0, [1000]],
    [1, 5, [[22, "early", 1]], 0, [369098753]]
  ])");
  const auto units = Units(*battle);
  battle->fire_unit_events({units[1]}, event_lists(*battle).hotspots);  // Defines a defeat event for it.
  // The other unit has the same id, 1000, but did not set off the outer event. Its defeat fires
  // nothing, so the filter means one unit and not its kind.
  battle->fire_defeat_events({units[0]}, nullptr);
  EXPECT_EQ(Var(*battle, "fell"), 0);
  battle->fire_defeat_events({units[1]}, nullptr);
  EXPECT_EQ(Var(*battle, "fell"), 1);
  EXPECT_EQ(Var(*battle, "early"), 0);  // Defined in the stage itself: no unit.
}

TEST_F(Events, AdjacentSpotWithAHugeRadiusCoversTheGrid) {
  const auto battle = Build(R"([
    [7, 1, 10, -1, 0, 0, 0, 0], [7, 2, 1000, 1, 2, 6, 4, 0],
    [1, 4, [[2]], 1, [], 2, [], 4294967295]
  ])");
  ASSERT_EQ(Units(*battle).size(), 2u);
  EXPECT_EQ(battle->territories->cells().size(), 35u);
}

}  // namespace
}  // namespace velmo::battle
