/*
 * Puts a battle into the scene fixture and checks the battle system from outside: its life cycle,
 * its judgement, money and miasma, the choice of summons and the money display. A battle made with
 * Create(false) stays idle, so units can be placed before Run() starts it. Who stands on the grid
 * matters: a running battle without enemies is won and gone within three frames, so tests that
 * need more frames place a unit for both sides. Hidden cockpits, the screen cover and the detail
 * holder last only as long as the caller keeps the returned pointer.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <vector>

#include "battle/hud/cockpit.h"
#include "battle/hud/money_display.h"
#include "battle/phase/phase.h"
#include "battle/support/battle_scene.h"
#include "battle/system/summon_pool.h"
#include "battle/territory/hotspot.h"
#include "battle/territory/territories.h"
#include "battle/unit/logical.h"
#include "effect/list/effect.h"
#include "effect/list/effect_slots.h"
#include "gamedata/tables/races.h"

namespace {

using namespace velmo::battle;
using velmo::core::undecided;

constexpr int32_t mira = 10, tobin = 20, firefly = 1030;

class Battle : public BattleScene {};

TEST_F(Battle, IsMadeHiddenAndIdleAtTheBottomOfTheStack) {
  // Until Run(), the battle exists but its process neither updates nor renders and no phase is
  // open.
  Create(false);
  Place(1, mira, {1, 1});
  Place(2, firefly, {2, 2});
  const velmo::core::process_t* process = battle->process();
  ASSERT_NE(process, nullptr);
  EXPECT_FALSE(process->updates);
  EXPECT_FALSE(process->renders);
  EXPECT_EQ(ProcessStack().front(), process);
  EXPECT_EQ(battle->current_phase, nullptr);
  EXPECT_EQ(battle->start_cell, (velmo::grid::grid_i{0, 0})) << "the empty grid's centre";
  Run();
  EXPECT_TRUE(battle->process()->updates && battle->process()->renders);
  EXPECT_NE(battle->current_phase, nullptr) << "the open phase";
}

TEST_F(Battle, IsMadeOnlyFromTheInitialisersOfABattleOrAMapTest) {
  EXPECT_THROW(velmo::pre_shared::make<system_t>(velmo::core::initialize_t{}), std::runtime_error);
  // The refused construction must not stay registered as the current battle.
  EXPECT_EQ(velmo::battle::port::find_battle(), nullptr);
  ASSERT_TRUE(velmo::battle::port::start_map_test("garden"));
  battle = velmo::battle::port::find_battle();
  EXPECT_EQ(battle->kind, initialize_kind::map_test);
  EXPECT_EQ(battle->stage, system_t::no_stage);
  EXPECT_FALSE(battle->reconcile_items);
  Run();
  EXPECT_EQ(battle->current_phase, nullptr) << "a map test opens no phase";
  EXPECT_EQ(battle->result(), velmo::core::undecided) << "and is never judged";
}

TEST_F(Battle, AnUnsetStartCellGoesToTheGridCentre) {
  Create();
  const velmo::grid::grid_state_t& grid = velmo::grid::grid_state();
  battle.reset();
  velmo::battle::port::terminate();
  Create(false);
  // Whole-number division picks the cell: on a grid of 15 columns the start column would be 7.
  EXPECT_EQ(battle->start_cell, (velmo::grid::grid_i{grid.columns / 2, grid.rows / 2}));
}

TEST_F(Battle, TheJudgementOfEachCase) {
  Create(false);
  auto pc = Place(1, mira, {1, 1});
  auto enemy = Place(2, firefly, {2, 2});
  auto leader = Place(2, firefly, {3, 3}, unit::flag::leader);
  // Five half turns are reported as 3 for this win, while the loss in the next test reports 2 for
  // the same five.
  battle->half_turns = 5;
  EXPECT_EQ(battle->result(), undecided);

  battle->leader_mode = true;
  // The hp is written directly, so the unit's snapshot has to be dropped before the judgement
  // reads it. In leader mode this one fall decides.
  leader->hp = 0;
  leader->invalidate_logical();
  EXPECT_EQ(battle->result(), 1) << "the leader fell, though another enemy lives";
  EXPECT_EQ(battle->result_detail, 3);
  EXPECT_EQ(velmo::core::last_result, 1);
  EXPECT_TRUE(battle->flags & velmo::core::flag::decided);

  // With the player's only unit gone too, a fresh judgement would be a loss, as in the next test.
  // The stored decision is returned instead.
  pc->hp = 0;
  pc->invalidate_logical();
  EXPECT_EQ(battle->result(), 1) << "the first decision stands";
}

TEST_F(Battle, BothSidesFallenIsALossCountedInWholeTurns) {
  Create(false);
  Place(2, firefly, {2, 2})->set_out_state(unit::out_state::fallen);
  // Half a point of hp already counts as fallen. Neither side stands then, and the player's defeat
  // outweighs the enemy's.
  Place(1, mira, {1, 1})->hp = 0.5f;
  battle->half_turns = 5;
  EXPECT_EQ(battle->result(), -1);
  EXPECT_EQ(battle->result_detail, 2);
}

TEST_F(Battle, ADecisionBeforeTheFirstUpkeepCountsNoTurn) {
  Create(false);
  Place(1, mira, {1, 1});
  EXPECT_EQ(battle->result(), 1);
  EXPECT_EQ(battle->result_detail, 0);
}

TEST_F(Battle, MoneyIsKeptWithinItsRange) {
  Create(false);
  battle->user_data()->set_money(300);
  // The return value is the change that took effect: 300 - 500 stops at 0, a change of -300. In
  // contrast, set_money() returns the amount it stored.
  EXPECT_EQ(battle->add_money(-500), -300);
  EXPECT_EQ(battle->get_money(), 0);
  EXPECT_EQ(battle->set_money(1'000'000), 999'999);
  EXPECT_EQ(velmo::get_user_data()->money(), 999'999) << "the money is the player's";
}

TEST_F(Battle, MiasmaIsReadClampedAndGrowsWithTheHotspotsHeld) {
  WriteConfig(folder, {{12, "10"}, {13, "5"}, {14, "0"}});
  Create(false);
  battle->set_miasma_range(0, 30);
  // Group 1 holds two of the three hotspots, so its gain is 10 + 2 x 5 = 20 a call. The call for
  // group 2 leaves this miasma as it is.
  for (int32_t owner : {1, 1, 2}) {
    battle->territories->add(
        velmo::pre_shared::make<territory::hotspot_t>(*battle, velmo::grid::grid_i{owner, 0}, 1, owner, 1));
  }
  battle->half_turns = 1;
  battle->gain_turn_miasma(1);
  EXPECT_EQ(battle->miasma, 0) << "not in the player's first turn";
  battle->half_turns = 2;
  battle->gain_turn_miasma(2);
  battle->gain_turn_miasma(1);
  EXPECT_EQ(battle->miasma, 20);
  battle->gain_turn_miasma(1);
  EXPECT_EQ(battle->miasma, 40) << "the gain is not clamped";
  // The stored 40 lies above the range of 0 to 30. Only the reading is clamped; the pair gives the
  // value and the upper end.
  EXPECT_EQ(battle->get_miasma(), std::make_pair(30.0f, 30.0f));
  // 40 - 45 = -5 is read as the lower end, 0.
  battle->add_miasma(-45);
  EXPECT_EQ(battle->get_miasma().first, 0);
}

TEST_F(Battle, CockpitsShowOnlyOnceTheBattleRuns) {
  Create(false);
  auto unit = Place(1, mira, {1, 1});
  Place(2, firefly, {2, 2});
  battle->step(0);
  EXPECT_FALSE(unit->cockpit->shown());
  Run();  // Its step lets the set-up's tokens go.
  EXPECT_TRUE(unit->cockpit->shown());
  // The cockpits stay hidden while a token lives, so the result has to be bound to a name although
  // nothing reads it.
  const auto hidden = battle->hide_cockpits(false);
  EXPECT_FALSE(unit->cockpit->shown());
}

TEST_F(Battle, ADecidedBattleEndsByItselfWithItsCockpitsHidden) {
  Create(false);
  auto unit = Place(1, mira, {1, 1});
  Run();
  Frame(3);
  EXPECT_EQ(velmo::battle::port::find_battle(), nullptr) << "no enemy: won";
  // The result outlives the battle: the port still answers after find_battle() has become null.
  EXPECT_EQ(velmo::battle::port::result(), 1);
}

/// An effect that would play for as long as it is left in the list.
class Endless final : public CEffect {
 public:
  // Returning true keeps the effect in the list, so it cannot finish by itself and hide a missing
  // clean-up.
  bool Update(double) override { return true; }
};

TEST_F(Battle, ItsEffectsEndWithItWhetherItEndsByItselfOrIsReleased) {
  // Both ways out must clear the effect list. In the second pass, the assertion of exactly one
  // live effect also shows that the first pass left none behind.
  for (const bool released : {false, true}) {
    Create(false);
    Place(1, mira, {1, 1});
    Run();
    SpawnEffect<Endless>();
    ASSERT_EQ(EffectList().LiveCount(logic_effect_type), 1);
    if (released) {
      velmo::battle::port::release(undecided);
    } else {
      Frame(3);  // No enemy: it is won.
    }
    EXPECT_EQ(velmo::battle::port::find_battle(), nullptr) << released;
    EXPECT_EQ(EffectList().LiveCount(logic_effect_type), 0) << released;
  }
}

TEST_F(Battle, TheDetailHolderLastsWhileItsCallerKeepsIt) {
  Create(false);
  auto unit = Place(1, mira, {1, 1});
  // The battle does not own the holder: asking again for the same unit gives the same one, and it
  // is gone once the caller lets go. The holder in turn refers to its unit weakly.
  auto holder = battle->set_detail_unit(unit);
  EXPECT_EQ(battle->set_detail_unit(unit), holder);
  EXPECT_EQ(battle->detail_unit_holder()->unit.lock(), unit);
  holder.reset();
  EXPECT_EQ(battle->detail_unit_holder(), nullptr);
}

TEST_F(Battle, TheScreenCoverExistsWhileItIsHeld) {
  Create(false);
  auto cover = battle->hold_screen_cover();
  EXPECT_EQ(battle->hold_screen_cover(), cover);
  // The weak pointer watches the cover without keeping it, so it expires only if the battle holds
  // no owning pointer of its own.
  const std::weak_ptr<void> watch = cover;
  cover.reset();
  EXPECT_TRUE(watch.expired());
}

TEST_F(Battle, ASummonTakesTheFirstCandidateThatFitsAndKeepsTheOthersForLater) {
  constexpr int32_t post = 1040;  // An immobile object, which moves on no ground.
  Create();
  // Only flyers may enter the cell (4, 4), and Mira is none.
  velmo::grid::grid_state_t& grid = velmo::grid::grid_state();
  const velmo::grid::grid_i perch{4, 4};
  // Cells are stored row by row, so (x, y) lies at x + y * columns.
  grid.terrain_types.at(perch.x + perch.y * grid.columns) = velmo::grid::terrain::flyers_only;
  EXPECT_FALSE(battle->choose_summon(perch)) << "no pool";

  battle->summon_pool = std::make_shared<summon_pool_t>();
  summon_pool_t& pool = *battle->summon_pool;
  pool.choices = {{velmo::find_unit_info(mira), 1}, {velmo::find_unit_info(post), 1}};
  // The bag's numbers count the choices from 1: here 1 is Mira and 2 the post. With only Mira in
  // the bag no draw fits, and each is set aside until the limit of a hundred ends the search.
  pool.bag.add(1, 1);
  EXPECT_FALSE(battle->choose_summon(perch)) << "Mira may not stand there";
  EXPECT_EQ(pool.set_aside.size(), 100u) << "a hundred draws";

  // The new bag gives only the post. The hundred Miras set aside do not fit this cell either and
  // stay where they are for a later one.
  pool.bag = velmo::choice_bags_t();
  pool.bag.add(2, 1);
  const auto post_choice = battle->choose_summon(perch);
  ASSERT_TRUE(post_choice);
  EXPECT_EQ(post_choice->record->race_id, post) << "an immobile object stands anywhere";

  Place(1, tobin, {5, 4});
  EXPECT_FALSE(battle->choose_summon({5, 4})) << "taken";
  const auto mira_choice = battle->choose_summon({6, 4});
  ASSERT_TRUE(mira_choice);
  EXPECT_EQ(mira_choice->record->race_id, mira) << "one set aside comes first";
  // A hundred Miras and the hundred posts refused for the taken cell make 200; the Mira just
  // chosen leaves 199.
  EXPECT_EQ(pool.set_aside.size(), 99u + 100u);
  EXPECT_FALSE(battle->choose_summon({-1, 0}));
}

TEST_F(Battle, ASummonsGroundIsThatOfTheRaceRecordThatGoesWithItsChosenUnitRecord) {
  constexpr int32_t gloom_sprite = 1000;  ///< Its unit records apply from levels 1 and 5.
  // From level 5 on, gloom sprites fly.
  std::vector<velmo::bt_race_t> races(velmo::load_bt_race().begin(), velmo::load_bt_race().end());
  // The copy differs from the level 1 record only in its level key and its jump, so a sprite that
  // fits the flyers' cell must have used it.
  velmo::bt_race_t older = *velmo::find_race_info(gloom_sprite, 1);
  older.level_key = 5;
  older.base_move.jump = velmo::move_power_t::flying_jump;
  races.push_back(older);
  WriteRecordBytes(folder, "btRace",
                   {reinterpret_cast<const uint8_t*>(races.data()), races.size() * sizeof(velmo::bt_race_t)},
                   sizeof(velmo::bt_race_t));
  // The table was loaded above to be copied. Without unloading it, the lookups would go on using
  // those records instead of the file just written.
  velmo::unload_bt_race();
  Create();
  velmo::grid::grid_state_t& grid = velmo::grid::grid_state();
  const velmo::grid::grid_i perch{4, 4};
  grid.terrain_types.at(perch.x + perch.y * grid.columns) = velmo::grid::terrain::flyers_only;
  // The level of the chosen unit record picks the race record, not the level it is summoned at:
  // record 5 at level 1 flies and fits, record 1 at level 5 does not.
  const struct {
    int32_t record_level, level;
    bool fits;
  } cases[] = {{5, 1, true}, {1, 5, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.record_level);
    // A fresh pool for each case, since candidates set aside earlier would be tried before the
    // bag.
    battle->summon_pool = std::make_shared<summon_pool_t>();
    battle->summon_pool->choices = {{velmo::find_unit_info_by_level(gloom_sprite, c.record_level), c.level}};
    battle->summon_pool->bag.add(1, 1);
    EXPECT_EQ(battle->choose_summon(perch).has_value(), c.fits);
  }
}

class MoneyDisplay : public BattleScene {
 protected:
  MoneyDisplay() {
    Create(false);
    Place(1, mira, {1, 1});
    // With a unit on each side the battle stays undecided, so it lives through the frames that the
    // tests run.
    Place(2, firefly, {2, 2});
    velmo::get_user_data()->set_money(40);
    // The counter cuts fractions off: 7.75 has to appear as 7, not 8.
    battle->set_miasma_range(7.75f, 99);
    Run();
    battle->show_money_display();
    display = battle->money_display.lock();
  }

  std::shared_ptr<miasma_drawer_t> display;
};

TEST_F(MoneyDisplay, CountsSmoothlyTowardsANewValue) {
  ASSERT_NE(display, nullptr);
  Frame();
  EXPECT_EQ(display->money_shown(), 40u);
  EXPECT_EQ(display->miasma_shown(), 7u);
  battle->add_money(60);
  Frame();
  EXPECT_EQ(display->money_shown(), 40u) << "the first frame after a change only shows";
  Frame(5);
  const uint32_t halfway = display->money_shown();
  EXPECT_GT(halfway, 40u);
  EXPECT_LT(halfway, 100u);
  Frame(60);
  EXPECT_EQ(display->money_shown(), 100u);
}

TEST_F(MoneyDisplay, HidesWhileTheHudIsHeldButForHalfASecondAfterAMove) {
  Frame(2);
  // The count from 40 to 70 is still running when the HUD is hidden, which is what keeps the
  // display visible for now.
  battle->add_money(30);
  Frame(2);
  const auto hidden = battle->hold_hud_hidden();
  Frame(10);
  EXPECT_EQ(display->placement.alpha, 1) << "it counts";
  Frame(90);
  EXPECT_EQ(display->money_shown(), 70u);
  EXPECT_EQ(display->placement.alpha, 0) << "half a second after the count";
  // The money is 71 now, but a display that has already faded out neither counts nor comes back
  // for it.
  battle->add_money(1);
  Frame(10);
  EXPECT_EQ(display->money_shown(), 70u) << "hidden, it does not count";
}

TEST_F(MoneyDisplay, AMiasmaBeyondTheCounterStopsAtItsLargestNumber) {
  // 6e9 exceeds the largest uint32_t, 4294967295. Converting such a floating-point value is
  // undefined in C++, so it has to be limited before the conversion.
  battle->set_miasma_range(6e9f, 1e10f);
  battle->show_money_display();
  Frame(60);
  EXPECT_EQ(display->miasma_shown(), std::numeric_limits<uint32_t>::max());
}

TEST(CountAnimation, EndsAtTheTargetsWholeNumber) {
  // First case: the distance 60.5 x 5 x 0.1 s = 30.25, so 40 becomes 70.25. Second: 0.5 x 5 = 2.5
  // a second is below the minimum of 5, which gives 0.05; it no longer counts as moving because 40
  // is already the target's whole number. Third: 5.5 x 5 = 27.5 would overshoot and stops at 3.5.
  const struct {
    double shown, target, dt;
    bool moving;
    double after;
  } cases[] = {
      {40, 100.5, 0.1, true, 70.25},   // 5 times the distance a second.
      {40, 40.5, 0.01, false, 40.05},  // At least 5 a second; the whole number is reached.
      {9, 3.5, 1, false, 3.5},         // Never past the target.
      {3.5, 3.5, 0.1, false, 3.5},
  };
  for (const auto& c : cases) {
    miasma_drawer_t::animation_t animation{c.shown, c.target};
    EXPECT_EQ(animation.step(c.dt), c.moving) << c.shown << " to " << c.target;
    EXPECT_NEAR(animation.shown, c.after, 1e-9);
  }
}

}  // namespace

namespace {

TEST_F(Battle, AUnitNumberLooksAtTheMiddleOfEveryUnitMadeFromIt) {
  Create();
  const auto first = Place(2, tobin, {2, 2});
  const auto second = Place(2, tobin, {6, 2});
  Place(1, mira, {4, 8});
  const auto middle = (unit_bounding_sphere(*first).center + unit_bounding_sphere(*second).center) * 0.5f;
  // Only the two units made from this number count, so Mira's place does not shift the point. The
  // call also stores the point's height in focus_height.
  const auto looked_at = battle->group_position(tobin);
  EXPECT_NEAR(looked_at.x, middle.x, 1e-4f);
  EXPECT_NEAR(looked_at.z, middle.z, 1e-4f);
  EXPECT_EQ(battle->focus_height, looked_at.y);
  // NaN is unequal even to itself, so a caller must test for it with isnan and not by comparing.
  EXPECT_TRUE(std::isnan(battle->group_position(firefly).x));  // Nobody is made from it here.
}

}  // namespace
