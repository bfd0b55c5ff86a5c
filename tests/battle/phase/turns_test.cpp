/*
 * Plays whole battles from a short stage document and records which phases and banners came by,
 * then checks the record, the stage variables and the battle's result. Start lays the ground,
 * writes the stage and places one unit on each side; Play runs the battle frame by frame, ending
 * the player's turns at once, and calls Watch before each frame and once at the end. A test's own
 * callback picks up values that exist only in the middle of a turn. Half-turns count both sides:
 * the player's turn n is half-turn 2n - 1 and the enemy's is 2n.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "battle/ai/automatic_phase.h"
#include "battle/command/manual_phase.h"
#include "battle/grid/test_grid.h"
#include "battle/hud/unit_panel.h"
#include "battle/notice/notice.h"
#include "battle/phase/turn_phases.h"
#include "battle/stage/variables.h"
#include "battle/support/battle_scene.h"
#include "battle/territory/hotspot.h"
#include "battle/territory/marking_roll.h"
#include "battle/territory/territories.h"
#include "battle/unit/logical.h"
#include "battle/unit/unit.h"
#include "gamedata/rules/conditions.h"

namespace {

using namespace velmo::battle;
using namespace velmo::battle::phase;

constexpr int32_t mira = 10;
constexpr int32_t gloom_sprite = 1000;
constexpr int32_t regrowth = 0x02000004;
constexpr int32_t itchy = 0x11000004;

/// A short name of the phase, for a log of the turns.
std::string NameOf(const phase_t* phase) {
  // The first match wins, so a class derived from another one in this list would have to be tested
  // before its base. A phase that is not listed becomes "other" and shows up as such in the log.
  if (!phase) return "none";
  if (dynamic_cast<const open_phase_t*>(phase)) return "open";
  if (dynamic_cast<const pc_upkeep_phase_t*>(phase)) return "pc_upkeep";
  if (dynamic_cast<const en_upkeep_phase_t*>(phase)) return "en_upkeep";
  if (dynamic_cast<const manual::manual_phase_t*>(phase)) return "manual";
  if (dynamic_cast<const automatic::automatic_phase_t*>(phase)) return "automatic";
  if (dynamic_cast<const pc_turnend_phase_t*>(phase)) return "pc_turnend";
  if (dynamic_cast<const en_turnend_phase_t*>(phase)) return "en_turnend";
  if (dynamic_cast<const win_close_phase_t*>(phase)) return "win";
  if (dynamic_cast<const lose_close_phase_t*>(phase)) return "lose";
  if (dynamic_cast<const escape_close_phase_t*>(phase)) return "escape";
  return "other";
}

/// A battle on open ground with Mira on a hotspot of her own and a gloom sprite across the field, played through its
/// turns as the game plays it. The player ends each of her turns at once.
class Turns : public BattleScene {
 protected:
  void Start(std::string_view stage) {
    // Ground and stage document come before Create, and the units after it, since they are placed
    // in the battle it makes.
    LayOpenGrid(7, 5);
    WriteDocument(folder, "btS00001", stage);
    Create(false);
    hero = Place(unit::side::player, mira, {1, 2});
    foe = Place(unit::side::enemy, gloom_sprite, {6, 2});
  }

  /// Runs the battle as `btl_run_` does and watches it, frame by frame, until it ends or the time is up. `each` runs
  /// before every frame.
  void Play(double seconds, const std::function<void()>& each = {}) {
    velmo::battle::port::run();
    // Stops as soon as the port has no battle left, or when the time is up; in that case the last
    // entry of the log is a phase and not "ended".
    for (double t = 0; t < seconds && velmo::battle::port::find_battle(); t += 1.0 / 60) {
      Watch();
      if (each) each();
      // As the first entry of her turn menu does.
      if (auto* manual = dynamic_cast<manual::manual_phase_t*>(battle->current_phase.get())) manual->clear_tasks(0);
      player.run(1);
    }
    // The loop ends before it can look at the state after the last frame; this call adds the
    // "ended".
    Watch();
  }

  int32_t Variable(const char* name) const {
    return battle->variables ? battle->variables->get(velmo::basic_string_t(name)) : 0;
  }

  std::vector<std::shared_ptr<territory::hotspot_t>> Hotspots() const {
    std::vector<std::shared_ptr<territory::hotspot_t>> found;
    battle->territories->for_each([&](territory::territory_t& t) {
      if (auto* hotspot = dynamic_cast<territory::hotspot_t*>(&t)) {
        // The cast pointer shares ownership with the territory, so the hotspots found stay valid
        // while the list is kept.
        found.push_back(std::static_pointer_cast<territory::hotspot_t>(hotspot->shared_from_this()));
      }
      return false;
    });
    return found;
  }

  std::shared_ptr<unit::unit_t> hero, foe;
  std::vector<std::string> phases;   ///< Each phase as it came, with the half-turn count.
  std::vector<std::string> banners;  ///< The turn's and the result's banners, as they showed.

 private:
  void Watch() {
    // Between the last phase and the battle's end there may be a step without one.
    if (velmo::battle::port::find_battle() && !battle->current_phase) return;
    // The phase's name and count are read only while the port still knows the battle.
    const std::string phase = velmo::battle::port::find_battle()
                                  ? NameOf(battle->current_phase.get()) + " " + std::to_string(battle->half_turns)
                                  : "ended";
    // A phase lasts many frames but is written down once, when its label differs from the last
    // one. The same goes for the banners below.
    if (phases.empty() || phases.back() != phase) phases.push_back(phase);
    const notice::kind_t* turn_banners = notice::find_kind(notice::kind::phase);
    const std::string text(turn_banners->shown.text.view());
    if (!text.empty() && (banners.empty() || banners.back() != text)) banners.push_back(text);
  }
};

TEST_F(Turns, AStagePlaysThroughBothSidesTurnsToItsDecision) {
  // The last two numbers of a turn event are its turn and its side: 2, 2 is the enemy's second
  // turn, half-turn 4, and 3, 1 the player's third, half-turn 5.
  Start(R"([
    [6, 0, 1, 1, 1, 2],
    [9, 0, 0],
    [1, 1, [[22, "enemy_second", 1]], 2, 2],
    [1, 1, [[15, 1, false]], 3, 1],
    [1, 6, [[22, "held", 1]], 0, [10]],
    [1, 7, [[22, "closed", 1]], "win"]
  ])");
  int32_t enemy_second_seen_at = 0;
  Play(60, [&] {
    // Zero means not yet seen, so the first half-turn with the flag is kept and later frames do
    // not overwrite it.
    if (!enemy_second_seen_at && Variable("enemy_second"))
      enemy_second_seen_at = static_cast<int32_t>(battle->half_turns);
  });

  // The decision falls in the upkeep of half-turn 5, so neither "manual 5" nor "pc_turnend 5"
  // appears before the close.
  const std::vector<std::string> expected = {"open 0",       "pc_upkeep 1",  "manual 1",     "pc_turnend 1",
                                             "en_upkeep 2",  "automatic 2",  "en_turnend 2", "pc_upkeep 3",
                                             "manual 3",     "pc_turnend 3", "en_upkeep 4",  "automatic 4",
                                             "en_turnend 4", "pc_upkeep 5",  "win 5",        "ended"};
  EXPECT_EQ(phases, expected);
  EXPECT_EQ(banners,
            (std::vector<std::string>{"Turn 1", "Enemy Turn 1", "Turn 2", "Enemy Turn 2", "Turn 3", "Victory!"}));
  EXPECT_EQ(enemy_second_seen_at, 4) << "at the enemy's second upkeep";
  EXPECT_EQ(Variable("held"), 1) << "Mira stood on the hotspot at her turn's end";
  ASSERT_EQ(Hotspots().size(), 1u);
  EXPECT_EQ(Hotspots()[0]->state().owner, 1);
  EXPECT_EQ(Hotspots()[0]->state().marked_group, 1) << "the stage's roll marks it for its holder at a turn end";
  EXPECT_EQ(Hotspots()[0]->shown_state().marked_group, 1) << "and the display shows it once the task is over";
  EXPECT_EQ(Variable("closed"), 1) << "the stage's result event";
  EXPECT_EQ(velmo::battle::port::result(), 1);
  EXPECT_EQ(battle->result_detail, 3) << "won in the player's third turn";
}

TEST_F(Turns, ATurnEventThatFailsIsLoggedAndDroppedWhileTheBattleGoesOn) {
  // The middle instruction of the first list fails. "before" and "after" stand on either side of
  // it, and the two later events show that the turns go on.
  Start(R"([
    [1, 1, [[22, "before", 1], [5, "nowhere"], [22, "after", 1]], 1, 1],
    [1, 1, [[22, "next", 1]], 2, 1],
    [1, 1, [[15, 1, false]], 3, 1]
  ])");
  Play(60);
  EXPECT_THAT(folder.log(), ::testing::HasSubstr("world\\core(1): error: Battle: turn event of side 1, turn 1: "
                                                 "btS00001.dat, opcode 5: "));
  EXPECT_EQ(Variable("before"), 1);
  EXPECT_EQ(Variable("after"), 0) << "the list ends where it failed";
  EXPECT_EQ(Variable("next"), 1) << "the next turn's event";
  EXPECT_EQ(phases.back(), "ended");
  EXPECT_EQ(velmo::battle::port::result(), 1) << "decided by the stage in the third turn";
}

TEST_F(Turns, TheResultChoosesTheClose) {
  // The defeat is decided in the enemy's first turn, so its close carries half-turn 2. The escape
  // falls in the player's first upkeep and carries 1.
  const struct {
    const char* stage;
    int32_t result;
    const char* close;
    const char* banner;
  } cases[] = {
      {R"([[1, 1, [[15, -1]], 1, 2], [1, 7, [[22, "closed", 1]], "lose"]])", -1, "lose 2", "Defeat..."},
      {R"([[1, 7, [[22, "closed", 1]], "escape"]])", 0, "escape 1", "Escaped"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.close);
    Start(c.stage);
    Play(20, [&] {
      // The player's menu decides an escape.
      if (c.result == 0 && dynamic_cast<pc_upkeep_phase_t*>(battle->current_phase.get())) battle->decide(0, 0);
    });
    EXPECT_NE(std::ranges::find(phases, c.close), phases.end());
    EXPECT_EQ(phases.back(), "ended");
    EXPECT_EQ(banners.back(), c.banner);
    EXPECT_EQ(Variable("closed"), 1);
    EXPECT_EQ(velmo::battle::port::result(), c.result);
    // The logs and the battle belong to the fixture, so they are emptied before the next case
    // starts a battle of its own.
    phases.clear();
    banners.clear();
    battle.reset();
  }
}

TEST_F(Turns, TheUpkeepBringsTheRecoveryThatTheDetailPanelPromises) {
  Start("[]");
  // Both values are set low, to leave room for the full recovery; near the maximum a part of it
  // could be cut off.
  hero->hp = 10;
  hero->mp = 0;
  hero->invalidate_logical();
  // Taken before the battle runs, so that the promise and the upkeep's effect are worked out
  // separately.
  const unit::recovery_t promised = unit::preview_recovery(*battle, *hero->logical());
  ASSERT_GT(promised.mp, 0) << "the stage's recovery of SP each turn";
  float hp = 0, mp = 0;
  Play(5, [&] {
    // Reads the values in the player's first menu, when the upkeep is over and the enemy has not
    // yet acted.
    if (battle->half_turns != 1 || !dynamic_cast<manual::manual_phase_t*>(battle->current_phase.get())) return;
    hp = hero->hp;
    mp = hero->mp;
  });
  EXPECT_EQ(hp, 10 + promised.hp);
  EXPECT_EQ(mp, promised.mp);
}

TEST_F(Turns, ReinforcementsComeInOnTheHotspotsThatTheRollMarkedForTheEnemy) {
  Start(R"([
    [6, 2, 1, 1, 4, 2],
    [9, 0, 0],
    [8, 2, 1000, 3, 0, 1.0]
  ])");
  size_t enemies_in_its_turn = 0;
  // The starting values differ from the expected ones, so the test cannot pass if one of the two
  // phases is missed.
  int32_t mark_before = 0, mark_in_its_turn = -1, offset_in_its_turn = -1;
  Play(20, [&] {
    if (battle->half_turns == 1 && dynamic_cast<pc_turnend_phase_t*>(battle->current_phase.get()))
      mark_before = Hotspots()[0]->state().marked_group;
    if (battle->half_turns != 2 || !dynamic_cast<automatic::automatic_phase_t*>(battle->current_phase.get())) return;
    mark_in_its_turn = Hotspots()[0]->state().marked_group;
    offset_in_its_turn = battle->marking_roll->turn_offset;
    // The callback runs in many frames of the same phase, so the count starts again each time. The
    // expected 2 are the sprite from Start and the one that came in.
    enemies_in_its_turn = 0;
    battle->units->for_each([&](const std::shared_ptr<unit::unit_t>& unit) {
      if (unit->side == unit::side::enemy) ++enemies_in_its_turn;
    });
  });
  EXPECT_EQ(mark_before, 2) << "the roll marks the enemy's hotspot at the player's turn end";
  EXPECT_EQ(enemies_in_its_turn, 2u) << "a gloom sprite comes in at the enemy's upkeep";
  EXPECT_EQ(mark_in_its_turn, 0) << "and the mark goes with it";
  EXPECT_EQ(offset_in_its_turn, 1) << "the roll counts its turns from the reinforcement's";
}

TEST_F(Turns, TheUpkeepRepairsAndHurtsTheUnitsOfTheSideWhoseTurnStarts) {
  Start(R"([[1, 5, [[22, "fallen", 1]], 0, [1000]]])");
  ASSERT_TRUE(hero->passives.add_passive(regrowth));
  hero->hp = 10;
  hero->invalidate_logical();
  const velmo::condition_record_t* record = velmo::find_condition(itchy);
  ASSERT_NE(record, nullptr);
  ASSERT_GT(foe->passives.add_condition(*record, 2, 0, 5), 0);
  // With 1 HP left the itch is enough to fell the sprite, but not before the upkeep of its own
  // side.
  foe->hp = 1;
  foe->invalidate_logical();
  // The fixture gives up its own pointer and keeps a weak one, so that it expires once the battle
  // has dropped the unit.
  const std::weak_ptr<unit::unit_t> fallen = foe;
  foe.reset();

  float hp_after_own_upkeep = 0;
  bool foe_alive_after_player_upkeep = false;
  Play(30, [&] {
    // This moment lies between the two upkeeps: Mira's has passed and the sprite's is still to
    // come.
    if (battle->half_turns == 1 && dynamic_cast<manual::manual_phase_t*>(battle->current_phase.get())) {
      hp_after_own_upkeep = hero->hp;
      foe_alive_after_player_upkeep = fallen.lock() && fallen.lock()->logical()->alive;
    }
  });
  EXPECT_GT(hp_after_own_upkeep, 10) << "Regrowth at Mira's upkeep";
  EXPECT_TRUE(foe_alive_after_player_upkeep) << "the itch waits for the enemy's upkeep";
  EXPECT_TRUE(fallen.expired()) << "it fell to the itch and left";
  EXPECT_EQ(Variable("fallen"), 1) << "its defeat event";
  EXPECT_EQ(velmo::battle::port::result(), 1) << "nobody is left to fight";
}

}  // namespace
