/*
 * Runs the effects that are not attacks (growth, walking, warping, giving and removing conditions,
 * copying an ability, summoning) and checks what each leaves behind. Lasting results are read from
 * the live unit, while hit, affected and polarity come from the participant's work record. All
 * runs of a test share `one`, so a test that runs twice clears the reactions or new units that
 * would otherwise carry over. Throughout, polarity 1 is expected for a helpful outcome and 2 for a
 * harmful one.
 */
#include <gtest/gtest.h>

#include "battle/system/summon_pool.h"
#include "battle/unit/unit.h"
#include "gamedata/passive/passive_table.h"
#include "gamedata/rules/conditions.h"
#include "gamedata/support/tables.h"
#include "gamedata/tables/units.h"
#include "rules_scene.h"

namespace {

using namespace velmo::battle::activeinf;

constexpr int32_t stun = 0x11000070;     // Harmful and disabling.
constexpr int32_t courage = 0x11000071;  // Beneficial.
constexpr int32_t ability = 0x02000031;  // A passive set that can be copied.

/// Two conditions and one ability that the effects give, take and copy.
class OtherEffects : public RulesScene {
 protected:
  // Both conditions last three turns and differ in their flags, which lets the removal test tell a
  // group from a single id. The ability gets a passive entry but no condition record.
  OtherEffects() {
    velmo::condition_record_t harmful{}, beneficial{};
    harmful.id = stun;
    harmful.flags = velmo::condition_flag::grouped | velmo::condition_flag::harmful | velmo::condition_flag::disabling;
    beneficial.id = courage;
    beneficial.flags = velmo::condition_flag::grouped | velmo::condition_flag::beneficial;
    for (auto* record : {&harmful, &beneficial}) record->turns = {{{3, 3}, {3, 3}, {3, 3}}};
    WriteRecords<velmo::condition_record_t>(folder, "btCondition", {harmful, beneficial});
    WriteDocument(folder, "btPassive", R"({"0x11000070": [[14]], "0x11000071": [[14]], "0x02000031": [[14]]})");
    velmo::passiveinf::unload_passive_table();
    velmo::unload_condition_table();
  }

  // Puts a condition straight on the live unit, without running an effect. The id must be in the
  // table that the constructor wrote, because the result of the lookup is dereferenced at once. A
  // failed assertion leaves only this helper, and the calling test goes on.
  static void Lay(work_t& participant, int32_t condition) {
    const auto unit = participant.live_unit();
    ASSERT_GT(unit->passives.add_condition(*velmo::find_condition(condition), 2, 0, 0), 0);
    // The passives have just changed, so the logical state worked out from them has to be made
    // anew.
    unit->invalidate_logical();
  }

  static activeinf_ptr Heal(float amount) {
    velmo::repair_parameters_t heal;
    heal.power_kind = 1;
    // With a rate of -1 the actor's HP drops out and the base alone is healed: an actor with 100
    // HP and a base of 50 heals 50, not 150.
    heal.rate = -1;
    heal.base = amount;
    return std::make_shared<repair_t>(heal);
  }
};

TEST_F(OtherEffects, AGrowthRaisesALevelAndLetsTheNextEffectReachATargetItMissed) {
  const auto actor = Participant({1, 1}, 100);
  const auto standing = Participant({2, 1}, 100);
  // With 0 HP the participant is built as not alive, which is why the growth passes it by.
  const auto down = Participant({3, 1}, 0);
  // The order matters: the growth misses the down unit first, and the heal after it must not
  // inherit that miss.
  Run(*actor, {std::make_shared<grow_t>(), Heal(50)}, {standing, down});
  EXPECT_EQ(standing->live_unit()->level_bonus, 1);
  EXPECT_EQ(down->live_unit()->level_bonus, 0) << "a down unit does not grow";
  EXPECT_TRUE(down->hit);
  EXPECT_FLOAT_EQ(down->hp, 50) << "the heal after the growth still reaches it";
  EXPECT_EQ(standing->polarity, 1);
}

TEST_F(OtherEffects, AWalkMovesTheActorToThePointAndCountsItOnce) {
  const auto actor = Participant({1, 1}, 100);
  one.point = {4, 2};
  // The actor is also its own target, so it could be counted in both roles. One participation is
  // expected.
  Run(*actor, {std::make_shared<walk_t>()}, {actor});
  EXPECT_EQ(actor->live_unit()->home, (velmo::grid::grid_i{4, 2}));
  EXPECT_EQ(actor->participations, 1);
}

TEST_F(OtherEffects, ARandomWarpTakesAFreeReachableCellOrLeavesTheTargetUntouched) {
  const auto actor = Participant({5, 5}, 100);
  const auto free = Participant({2, 2}, 100);
  Run(*actor, {std::make_shared<random_warp_t>()}, {free});
  const velmo::grid::grid_i landed = free->live_unit()->home;
  // The landing cell is random, so the test only rules out the two cells that are certainly wrong:
  // the one it left and the one the actor stands on.
  EXPECT_NE(landed, (velmo::grid::grid_i{2, 2}));
  EXPECT_NE(landed, (velmo::grid::grid_i{5, 5}));
  EXPECT_TRUE(free->hit && free->affected);

  one.reactions.clear();
  const auto boxed = Participant({1, 1}, 100);
  // Units of side 1 fill all four neighbours of {1, 1}, so the side 2 unit in the middle can reach
  // no other cell.
  for (const velmo::grid::grid_i wall : {velmo::grid::grid_i{0, 1}, {2, 1}, {1, 0}, {1, 2}}) Place(1, tobin, wall);
  Run(*actor, {std::make_shared<random_warp_t>()}, {boxed});
  EXPECT_EQ(boxed->live_unit()->home, (velmo::grid::grid_i{1, 1}));
  EXPECT_FALSE(boxed->hit || boxed->affected) << "as before the warp";
}

TEST_F(OtherEffects, AnActorGivesItselfAConditionAndMarksItsLanding) {
  const auto actor = Participant({1, 1}, 100);
  const auto target = Participant({2, 1}, 100);
  // The target is passed only to show that it stays without the condition, which goes to the
  // actor.
  Run(*actor, {std::make_shared<add_con_self_t>(stun)}, {target});
  EXPECT_TRUE(actor->live_unit()->passives.has(stun));
  EXPECT_FALSE(target->live_unit()->passives.has(stun));
  EXPECT_TRUE(actor->hit && actor->affected && actor->status_landed);
  EXPECT_EQ(actor->polarity, 2);

  // A down actor gets nothing, even from an effect aimed at itself. The empty target list is
  // accepted.
  const auto down = Participant({3, 1}, 0);
  Run(*down, {std::make_shared<add_con_self_t>(courage)}, {});
  EXPECT_FALSE(down->live_unit()->passives.has(courage));
}

TEST_F(OtherEffects, RemovingAConditionFromTheActorOrByGroupFromTheTargets) {
  // The removed value is either one condition's id or a whole group. Taking away something harmful
  // counts as help (polarity 1), and taking away something beneficial counts as harm (polarity 2).
  const struct {
    bool on_actor;
    int32_t removed;
    int32_t polarity;
  } cases[] = {
      {true, stun, 1},
      {true, courage, 2},
      {false, velmo::condition_group::harmful, 1},
      {false, velmo::condition_group::beneficial, 2},
  };
  int32_t column = 1;
  for (const auto& c : cases) {
    one.reactions.clear();
    const auto actor = Participant({column, 1}, 100);
    const auto target = Participant({column, 3}, 100);
    // Each case uses a column of its own, because the units of earlier cases still stand on the
    // grid.
    ++column;
    auto& holder = c.on_actor ? *actor : *target;
    Lay(holder, stun);
    Lay(holder, courage);
    // Both branches are converted to activeinf_ptr, since the conditional operator finds no common
    // type for pointers to two different effects.
    const activeinf_ptr effect = c.on_actor ? activeinf_ptr(std::make_shared<del_con_self_t>(c.removed))
                                            : activeinf_ptr(std::make_shared<del_condition_t>(c.removed));
    Run(*actor, {effect}, {target});
    const auto& passives = holder.live_unit()->passives;
    const bool stun_left = passives.has(stun);
    const bool courage_left = passives.has(courage);
    // Two booleans that differ mean that the condition is left exactly when it was not the one
    // removed. For the first case, stun_left is false and the right side true; for courage it is
    // the other way round.
    EXPECT_NE(stun_left, c.removed == stun || c.removed == velmo::condition_group::harmful) << c.removed;
    EXPECT_NE(courage_left, c.removed == courage || c.removed == velmo::condition_group::beneficial) << c.removed;
    EXPECT_TRUE(holder.hit && holder.affected) << c.removed;
    EXPECT_EQ(holder.polarity, c.polarity) << c.removed;
  }
}

TEST_F(OtherEffects, AnAttachCopiesTheTargetsAbilityAndWhetherItIsKnown) {
  for (const bool known : {false, true}) {
    // The two passes use rows 1 and 3, so their units do not compete for cells.
    const int32_t row = known ? 3 : 1;
    const auto actor = Participant({1, row}, 100);
    const auto target = Participant({2, row}, 0);  // Every test of the effect passes, even on a down unit.
    auto& source = target->live_unit()->passives;
    ASSERT_TRUE(source.add_passive(ability));
    if (known) source.known_abilities.insert(ability);
    Run(*actor, {std::make_shared<attach_t>()}, {target});
    const auto& taker = actor->live_unit()->passives;
    EXPECT_EQ(taker.attached_ability(), ability);
    EXPECT_EQ(taker.known_abilities.contains(ability), known);
    EXPECT_TRUE(target->hit);
  }
}

TEST_F(OtherEffects, ASummonCallsAtThePointAndASecondBesideTheActorOrThePoint) {
  constexpr int32_t mira = 10;
  battle->summon_pool = std::make_shared<velmo::battle::summon_pool_t>();
  battle->summon_pool->choices = {{velmo::find_unit_info(mira), 2}};
  battle->summon_pool->bag.add(1, 1);
  const auto actor = Participant({1, 1}, 100);
  one.point = {3, 1};
  Run(*actor, {std::make_shared<summon_t>()}, {});
  ASSERT_EQ(one.new_units.size(), 2u);
  const auto& first = one.new_units.front();
  const auto& second = one.new_units.back();
  EXPECT_EQ(first->get_cell(), (velmo::grid::grid_i{3, 1}));
  const velmo::grid::grid_i beside = second->get_cell();
  // A distance of 1 in steps along the axes means that the cells share an edge. {2, 1} lies beside
  // both the actor at {1, 1} and the point at {3, 1}, so either test may hold.
  const int32_t from_actor = std::abs(beside.x - 1) + std::abs(beside.y - 1);
  const int32_t from_point = std::abs(beside.x - 3) + std::abs(beside.y - 1);
  EXPECT_TRUE(from_actor == 1 || from_point == 1) << beside.x << "," << beside.y;
  for (const auto& unit : one.new_units) {
    EXPECT_EQ(unit->side, actor->live_unit()->side);
    EXPECT_EQ(unit->data->level(), 2);
  }
  EXPECT_TRUE(actor->affected);
  EXPECT_EQ(actor->polarity, 1);
  EXPECT_EQ(one.reactions[reaction_code::shown].calls.size(), 2u);
  one.reactions.clear();  // The staging lets the second one appear.

  // The units of the first summon are dropped, so an empty list afterwards speaks for the second
  // run alone.
  one.new_units.clear();
  const auto taken = Participant({5, 3}, 100);
  // The point is now the cell on which `taken` stands. Its neighbours may be free, but the first
  // unit must stand on the point itself, so nothing is summoned.
  one.point = {5, 3};
  const auto other = Participant({6, 1}, 100);
  Run(*other, {std::make_shared<summon_t>()}, {});
  EXPECT_TRUE(one.new_units.empty()) << "a free cell beside an occupied point does not do";
  EXPECT_FALSE(other->affected);
}

}  // namespace
