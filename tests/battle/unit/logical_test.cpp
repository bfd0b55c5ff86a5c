/*
 * Checks the snapshot that a unit derives from its base values, its passive records and its flags.
 * The first fixture builds snapshots directly from records made by the test; the second writes a
 * difficulty table and reads the snapshots of placed units. A snapshot is not free of side
 * effects: building one can draw a chance, add or drop chance bags and give the unit a hover.
 * Those results are stored in the unit, so all snapshots of one turn agree until reroll_chances()
 * clears the way for new draws.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "base/settings/options.h"
#include "battle/support/battle_scene.h"
#include "battle/unit/logical.h"
#include "gamedata/passive/kinds.h"
#include "gamedata/tables/difficulties.h"

namespace {

using namespace velmo::battle::unit;
namespace passiveinf = velmo::passiveinf;

constexpr int32_t tobin = 20, gloom_sprite = 1000, bramble = 1040;
constexpr int32_t unlimited = velmo::move_power_t::flying_jump;
// Used as record ids: for movement and jumps, records that share an id form one set, of which only
// the largest amount counts.
constexpr int32_t first_set = 0x02000101, second_set = 0x02000102;

/// Snapshots of units placed on the garden, with passive records given by the test.
class Snapshots : public BattleScene {
 protected:
  void SetUp() override { Create(); }

  template <class Record>
  static passiveinf::passive_ptr Make(int32_t id, auto&& fill) {
    auto record = std::make_shared<Record>();
    record->id = id;
    fill(*record);
    return record;
  }
  static passiveinf::passive_ptr MoveUp(int32_t id, int32_t amount, bool after_limit = false) {
    return Make<passiveinf::move_up_t>(id, [&](auto& r) {
      r.amount = amount;
      r.after_limit = after_limit;
    });
  }
  static passiveinf::passive_ptr MoveLimit(int32_t limit) {
    return Make<passiveinf::move_limit_t>(first_set, [&](auto& r) { r.limit = limit; });
  }
  static passiveinf::passive_ptr JumpUp(int32_t id, int32_t amount) {
    return Make<passiveinf::jump_up_t>(id, [&](auto& r) { r.amount = amount; });
  }
  template <class Record>
  static passiveinf::passive_ptr Plain() {
    return Make<Record>(first_set, [](auto&) {});
  }

  /// The unit's snapshot with these records, sorted by kind as the passive list keeps them.
  static std::shared_ptr<logical_t> Snapshot(unit_t& unit, std::vector<passiveinf::passive_ptr> records) {
    // A stable sort, so records of one kind keep the order in which the test lists them.
    std::ranges::stable_sort(records, {}, [](const passiveinf::passive_ptr& record) { return record->kind; });
    return velmo::pre_shared::make<logical_t>(unit, std::make_shared<const passive_view_t>(std::move(records)));
  }
};

TEST_F(Snapshots, MoveUpRecordsOfOneSetDoNotAddUpAndOnlyPositiveRangesGrow) {
  const auto walker = Place(1, tobin, {1, 1});  // Moves 4 on the ground, 2 in water, jumps 4.
  // Ground range, from 4: one set gives 4 + 2 = 6, two sets 4 + 1 + 2 = 7. With the limit, 4 + 2 =
  // 6 is cut to 3, and the record marked after_limit then makes it 4. The jump becomes 4 + 3 + 2 =
  // 9, because the smaller record of the first set is dropped.
  const struct {
    const char* what;
    std::vector<passiveinf::passive_ptr> records;
    rules_move_t move;
  } cases[] = {
      {"none", {}, {4, 2, 4}},
      {"one set", {MoveUp(first_set, 1), MoveUp(first_set, 2)}, {6, 4, 4}},
      {"two sets", {MoveUp(first_set, 1), MoveUp(second_set, 2)}, {7, 5, 4}},
      {"a limit between", {MoveUp(first_set, 2), MoveLimit(3), MoveUp(second_set, 1, true)}, {4, 4, 4}},
      {"jumps", {JumpUp(first_set, 1), JumpUp(first_set, 3), JumpUp(second_set, 2)}, {4, 2, 9}},
      {"through all", {Plain<passiveinf::all_friendly_t>()}, {4, 2, 4, true}},
  };
  for (const auto& c : cases) {
    const rules_move_t move = Snapshot(*walker, c.records)->move;
    EXPECT_EQ(move.ground, c.move.ground) << c.what;
    EXPECT_EQ(move.water, c.move.water) << c.what;
    EXPECT_EQ(move.jump, c.move.jump) << c.what;
    EXPECT_EQ(move.pass_through, c.move.pass_through) << c.what;
  }

  const auto rooted = Place(2, bramble, {3, 3});  // Moves nowhere and does not jump.
  // With the flag cleared, the zeros below come from the ranges themselves: a base of 0 is not
  // raised by any bonus.
  rooted->flags &= ~flag::immobile_object;
  const rules_move_t still = Snapshot(*rooted, {MoveUp(first_set, 2), JumpUp(first_set, 2)})->move;
  EXPECT_EQ(std::tie(still.ground, still.water, still.jump), std::make_tuple(0, 0, 0));
}

TEST_F(Snapshots, AFlyerMovesAlikeOnLandAndWaterJumpsWithoutLimitAndTakesOff) {
  const auto sprite = Place(2, gloom_sprite, {2, 2});  // 3 on the ground, 4 in water, jumps 4; no hover.
  ASSERT_EQ(sprite->hover_height, 0);
  const auto flyer = Snapshot(*sprite, {Plain<passiveinf::flyer_t>(), JumpUp(first_set, 2)});
  // A flyer takes the better of its two ranges, 4 in water over 3 on the ground, for both. Its
  // jump already has no limit, so the bonus of 2 is not added to it.
  EXPECT_EQ(std::tie(flyer->base_move.ground, flyer->base_move.water, flyer->base_move.jump),
            std::make_tuple(4, 4, unlimited));
  EXPECT_EQ(std::tie(flyer->move.ground, flyer->move.water, flyer->move.jump), std::make_tuple(4, 4, unlimited));
  EXPECT_EQ(sprite->hover_height, 1.5f);
  ASSERT_NE(sprite->hover, nullptr) << "it bobs from now on";
  const auto bob = sprite->hover;
  // The second snapshot finds the hover in place. Replacing it would start the bobbing over each
  // time a snapshot is rebuilt.
  Snapshot(*sprite, {Plain<passiveinf::flyer_t>()});
  EXPECT_EQ(sprite->hover, bob) << "one hover is enough";
}

TEST_F(Snapshots, MoveOrActIsDrawnOnceUntilTheChancesAreRerolled) {
  const auto unit = Place(1, tobin, {1, 1});
  const std::vector<passiveinf::passive_ptr> records{Plain<passiveinf::moveoraction_t>()};
  std::set<int32_t> choices;
  // Zero in move_or_act means not drawn yet, -1 that the unit may move and 1 that it may act. The
  // first snapshot of a turn draws, the later ones reuse the value, and reroll_chances() sets it
  // back to zero.
  for (int turn = 0; turn < 20; ++turn) {
    const abilities_t first = Snapshot(*unit, records)->abilities;
    const int32_t choice = unit->move_or_act;
    ASSERT_TRUE(choice == 1 || choice == -1);
    choices.insert(choice);
    EXPECT_EQ(first.can_move, choice == -1);
    EXPECT_EQ(first.can_use_flagged || first.can_use_other, choice == 1);
    for (int again = 0; again < 3; ++again) {
      Snapshot(*unit, records);
      ASSERT_EQ(unit->move_or_act, choice) << "kept within the turn";
    }
    unit->reroll_chances();
    EXPECT_EQ(unit->move_or_act, 0);
  }
  EXPECT_EQ(choices.size(), 2u) << "even odds come out both ways";
  Snapshot(*unit, {});
  EXPECT_EQ(unit->move_or_act, 0) << "drawn only for a unit with the record";
}

TEST_F(Snapshots, AnUncertainInabilityHoldsForTheTurnAndACertainOneAlways) {
  const auto unit = Place(1, tobin, {1, 1});
  const auto inability = [](double chance) {
    return Make<passiveinf::inability_t>(first_set, [&](auto& r) {
      r.no_move = true;
      r.chance = chance;
    });
  };
  // A chance of 1 or more needs no draw, so the snapshot leaves no bag behind.
  EXPECT_FALSE(Snapshot(*unit, {inability(2.0)})->abilities.can_move);
  EXPECT_TRUE(unit->chance_bags.empty()) << "a certain one needs no bag";

  std::set<bool> outcomes;
  for (int turn = 0; turn < 20; ++turn) {
    const bool moves = Snapshot(*unit, {inability(0.5)})->abilities.can_move;
    ASSERT_EQ(unit->chance_bags.size(), 1u);
    // The bag is kept under the record's id, and its current draw is true when the inability
    // applies.
    EXPECT_EQ(moves, !unit->chance_bags.at(first_set).current);
    EXPECT_EQ(Snapshot(*unit, {inability(0.5)})->abilities.can_move, moves) << "the same within the turn";
    outcomes.insert(moves);
    unit->reroll_chances();
  }
  EXPECT_EQ(outcomes.size(), 2u);
  // A snapshot without the record removes the bag, so a later inability with the same id starts
  // from a new one.
  Snapshot(*unit, {});
  EXPECT_TRUE(unit->chance_bags.empty()) << "gone with the last inability";
}

TEST_F(Snapshots, StatusRecordsAddToTheStatsAndScaleThem) {
  const auto unit = Place(1, tobin, {1, 1});
  const float base = unit->logical()->base_stats.physical;
  const auto status = [](int32_t which, float add, float scale) {
    return Make<passiveinf::status_t>(first_set, [&](auto& r) {
      r.status = static_cast<velmo::stat_t>(which);
      r.add = add;
      r.scale = scale;
    });
  };
  // The amounts add up to 3 and the scales to 0.75, though all records share one id. The scales
  // apply to the base alone: with a base of 10 the result is 3 + 10 + 7.5 = 20.5, not a product of
  // the two scales.
  const auto snapshot = Snapshot(*unit, {status(3, 2, 0.5f), status(3, 1, 0.25f), status(5, 100, 1)});
  EXPECT_FLOAT_EQ(snapshot->stats.physical, 3 + base + 0.75f * base);
  EXPECT_EQ(snapshot->stats.hp, snapshot->base_stats.hp) << "a status number beyond four is ignored";
}

/// A battle on a difficulty whose factors are 1.2 for ordinary special units, 1.5 for elite and 2 for champions.
class DifficultSnapshots : public BattleScene {
 protected:
  void SetUp() override {
    velmo::bt_difficulty_t difficulty{};
    difficulty.id = BattleDifficulty;
    difficulty.flags = 1;
    difficulty.ordinary_factors = {1.2f, 1.2f, 1.2f, 1.2f};
    difficulty.elite_factors = {1.5f, 1.5f, 1.5f, 1.5f};
    difficulty.champion_factors = {2, 2, 2, 2};
    // Written before Create(), so that the battle finds this difficulty when it is made.
    WriteRecords(folder, "btDifficulty", {difficulty});
    Create();
  }
};

TEST_F(DifficultSnapshots, ScaleTheBaseStatsOfSpecialUnitsOnly) {
  // A unit without flags gives the unscaled values to compare with, on the same difficulty.
  const velmo::stat_block_t race = Place(2, tobin, {1, 1})->logical()->base_stats;
  // The special flag alone selects the ordinary factors. The second group's flag raises that to
  // elite, and both group flags together to champion.
  const struct {
    uint32_t flags;
    float factor;
  } cases[] = {{0, 1},
               {flag::special, 1.2f},
               {flag::special | flag::difficulty_second_group, 1.5f},
               {flag::special | flag::difficulty_second_group | flag::difficulty_third_group, 2}};
  // Each case gets its own column, starting beside the unit placed above, so that no two share a
  // cell.
  int32_t column = 2;
  for (const auto& c : cases) {
    const velmo::stat_block_t stats = Place(2, tobin, {column++, 1}, c.flags)->logical()->base_stats;
    EXPECT_FLOAT_EQ(stats.hp, race.hp * c.factor) << std::hex << c.flags;
    EXPECT_FLOAT_EQ(stats.magical, race.magical * c.factor) << std::hex << c.flags;
  }
}

}  // namespace
