/*
 * Checks how enemy units choose a mode and a skill, on an open grid of 6 by 6 cells. Some tests
 * let an installed battle phase drive the unit; others make a phase, a brain or a task by hand and
 * call its steps directly, so that each choice can be seen without running battle time.
 */
#include <gtest/gtest.h>

#include "ai_scene.h"
#include "gamedata/text/text_table.h"

namespace {

using namespace velmo::battle::phase::automatic;

class Brains : public AiScene {
 protected:
  // The base has already created the battle, without a map, so the grid can be laid here.
  Brains() { LayOpenGrid(6, 6); }
};

TEST_F(Brains, TheModeShowsInTheUnitsCaption) {
  const auto sprite = Put(2, sample::gloom_sprite, {1, 1});
  velmo::basic_string_t text;
  sprite->ai_mode_text(text);
  EXPECT_EQ(text.view(), "Roaming");
  sprite->set_ai_mode_at(ai_mode::to_target, {3, 4});
  sprite->ai_mode_text(text);
  EXPECT_EQ(text.view(), "Heading for 3,4");
  sprite->reset_ai_mode();
  EXPECT_EQ(sprite->ai_mode(), ai_mode::free);
  // Resetting clears the target along with the mode.
  EXPECT_EQ(brain_of(*sprite)->target, velmo::grid::grid_i{});
}

TEST_F(Brains, AUnitFlaggedToWaitStartsWaitingAndOneWithNowhereToGoFallsBackToIt) {
  constexpr uint32_t waits = 0x200;
  EXPECT_EQ(Put(2, sample::gloom_sprite, {1, 1}, 1, waits)->ai_mode(), ai_mode::waiting);
  const auto lost = Put(2, sample::gloom_sprite, {2, 2});
  // {-1, 0} lies off the grid. Installing the phase is enough to turn the unit to waiting, before
  // battle time moves.
  lost->set_ai_mode_at(ai_mode::to_target, {-1, 0});
  const auto phase = StartEnemyPhase();
  EXPECT_EQ(lost->ai_mode(), ai_mode::waiting);
}

TEST_F(Brains, TheScriptedBrainCyclesThroughItsStepsAndActsTwiceAtTwoOfThem) {
  // The scripted brain belongs to one enemy of the story; here it thinks for a sprite.
  const auto unit = Put(2, sample::gloom_sprite, {1, 1});
  // Made apart from the unit's own brain, so the test itself calls begin, then next_skill and
  // after_command for each turn.
  const auto scripted = velmo::pre_shared::make<sorel_ai_t>(*unit);
  sorel_ai_t* brain = scripted.get();
  EXPECT_FALSE(brain->allows_hotspots());
  const auto phase = velmo::pre_shared::make<automatic_phase_t>(*battle, 2);
  brain->begin(*phase);
  std::vector<int32_t> steps;
  std::vector<bool> again;
  for (int i = 0; i < 9; ++i) {
    brain->next_skill();
    steps.push_back(brain->step());
    // Marked first, so that the check below shows after_command lifting the mark when it grants a
    // second action.
    phase->mark_acted(*unit);
    again.push_back(brain->after_command());
    if (again.back()) {
      EXPECT_FALSE(phase->has_acted(*unit)) << "it may act once more";
    }
  }
  EXPECT_EQ(steps, (std::vector<int32_t>{10, 11, 12, 13, 14, 15, 16, 17, 10}));
  EXPECT_EQ(again, (std::vector<bool>{true, false, false, false, true, false, false, false, true}));

  // Waiting has a cycle of its own, 0 to 3, and enters it at 0 though the last step was 10.
  brain->mode = ai_mode::waiting;
  steps.clear();
  for (int i = 0; i < 5; ++i) {
    brain->next_skill();
    steps.push_back(brain->step());
    brain->after_command();
  }
  EXPECT_EQ(steps, (std::vector<int32_t>{0, 1, 2, 3, 0})) << "a waiting one never reaches steps 4 to 9";
}

TEST_F(Brains, ASkillWhoseCommandStartsLeavesTheRotation) {
  const auto sprite = Put(2, sample::gloom_sprite, {1, 1});
  auto* brain = dynamic_cast<normal_ai_t*>(brain_of(*sprite));
  ASSERT_NE(brain, nullptr);
  const auto phase = velmo::pre_shared::make<automatic_phase_t>(*battle, 2);
  // Skills enter by chance, so begin is repeated: at four in ten, 50 empty turns in a row come up
  // less than once in 10^10 runs.
  for (int turn = 0; turn < 50 && brain->rotation().empty(); ++turn) brain->begin(*phase);
  ASSERT_FALSE(brain->rotation().empty()) << "Drizzle comes up four times in ten";
  const velmo::skill_record_t* front = brain->rotation().front();
  EXPECT_FALSE(front->has(velmo::skill_flag::basic)) << "basic skills never enter by chance";
  brain->on_command_pending(front);
  // A count of 0 shows that no second copy of the skill is left.
  EXPECT_EQ(std::ranges::count(brain->rotation(), front), 0);
  EXPECT_FALSE(brain->rotation_pending());
}

TEST_F(Brains, TheScriptedBrainFallsBackToItsBasicSkillExceptAtTheStepsThatBuildNothing) {
  // The sample has none of the scripted enemy's own skills: only the basic skill can act, listed at step 12 and
  // through the fallback at the others.
  Put(1, sample::tobin, {2, 1});
  const auto unit = Put(2, sample::gloom_sprite, {1, 1});
  const auto scripted = velmo::pre_shared::make<sorel_ai_t>(*unit);
  const auto phase = velmo::pre_shared::make<automatic_phase_t>(*battle, 2);
  const auto task = velmo::pre_shared::make<ai_task_t>(*phase);
  // The task was made by hand and no battle step runs, so its maps are built here, before a
  // command is asked for.
  task->rebuild_maps();
  scripted->begin(*phase);
  std::vector<bool> built;
  for (int i = 0; i < 5; ++i) {
    const auto commander = scripted->build_command(*task, unit->get_cell());
    built.push_back(commander != nullptr);
    if (commander) {
      ASSERT_NE(commander->command(), nullptr);
      EXPECT_EQ(commander->command()->skill_id, sample::bump);
      EXPECT_EQ(commander->target, (velmo::grid::grid_i{2, 1}));
    }
    // Closes a turn that built no command too, so that the five turns keep to steps 10 to 14.
    scripted->after_command();
  }
  // Steps 10 to 14: nothing at 10, the bump at 11, 12 and 13, and nothing at 14 at all.
  EXPECT_EQ(built, (std::vector<bool>{false, true, true, true, false}));
}

TEST_F(Brains, AWaitingUnitWithNobodyInReachStaysWhereItStands) {
  Put(1, sample::tobin, {5, 5});
  constexpr uint32_t waits = 0x200;
  const auto sprite = Put(2, sample::gloom_sprite, {0, 0}, 1, waits);
  RecordCommands();
  const auto phase = StartEnemyPhase();
  RunPhase(phase);
  // RunPhase also returns when its 60 seconds are up; this rules that out.
  EXPECT_NE(battle->current_phase, phase) << "the enemy side's phase ended";
  EXPECT_EQ(sprite->get_cell(), (velmo::grid::grid_i{0, 0})) << "it does not go looking";
  // A basic skill goes ahead without a worthy target, so it swings at a neighbouring cell from where it stands.
  ASSERT_EQ(commands().size(), 1u);
  // Compares just the beginning, unit and skill; the cell it swings at is left open.
  EXPECT_EQ(commands().front().rfind("1000 " + std::to_string(sample::bump) + " ", 0), 0u) << commands().front();
}

}  // namespace
