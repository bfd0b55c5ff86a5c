#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ai_scene.h"
#include "battle/rules/streams.h"
#include "battle/stage/command_context.h"
#include "battle/territory/hotspot.h"
#include "battle/territory/territories.h"
#include "formats/packed_writer.h"
#include "platform/host/virtual_clock.h"
#include "vlib/packed/document.h"
#include "vlib/random/shared_random.h"

namespace {

using velmo::grid::grid_i;

/// What one enemy turn did: the commands in their order, and where the enemies ended.
struct Turn {
  std::vector<std::string> commands;
  std::vector<grid_i> cells;
};

class EnemyTurn : public AiScene {
 protected:
  /// A new battle where the enemy side acts once, from the same seeds.
  Turn Play() {
    if (played_) {
      battle.reset();
      ReleaseAllProcesses();
      Create(false);
      battle->process()->updates = true;
    }
    played_ = true;
    platform::VirtualClock clock(7);
    const platform::ClockInUse use(clock);
    velmo::shared_random() = velmo::random_t(1234);
    velmo::battle::activeinf::reset_rule_streams();  // The rules' bags outlast a battle.
    RecordCommands();
    // A river, column 8, between the enemies on the left and the party on the right; a hotspot at (0, 6).
    LayTestGrid(std::vector<std::string>(7, std::string(14, '0')), std::vector<std::string>(7, "GGGGGGGGWGGGGG"));
    battle->territories->add(
        velmo::pre_shared::make<velmo::battle::territory::hotspot_t>(*battle, grid_i{0, 6}, 1, 0, 1));

    Put(1, sample::tobin, {13, 5});
    Put(1, sample::mira, {12, 2});
    const auto wader = Put(2, sample::mira, {7, 3});  // Wades, slowly, and has no liking for water.
    // It chose Glimmer last time, which strikes three cells far: from across the river it reaches Mira.
    velmo::battle::phase::automatic::brain_of(*wader)->on_skill_chosen(velmo::find_skill(sample::glimmer), true);
    const auto hotspot_taker = Put(2, sample::gloom_sprite, {1, 5});
    const auto healer = Put(2, sample::mira, {0, 1}, 2);
    // It chose Warm Glow last time, so the skill leads its rotation.
    velmo::battle::phase::automatic::brain_of(*healer)->on_skill_chosen(velmo::find_skill(sample::warm_glow), true);
    constexpr uint32_t waits = 0x200;
    const auto injured = Put(2, sample::gloom_sprite, {1, 2}, 1, waits);
    injured->hp = injured->logical()->stats.hp * 0.2f;
    injured->invalidate_logical();
    const auto striker = Put(2, sample::moss_golem, {10, 5});

    const auto phase = StartEnemyPhase();
    RunPhase(phase);
    EXPECT_NE(battle->current_phase, phase) << "the enemy side's phase ended";
    Turn turn{commands(), {}};
    for (const auto& unit : {wader, hotspot_taker, healer, injured, striker}) turn.cells.push_back(unit->get_cell());
    return turn;
  }

  bool played_ = false;
};

TEST_F(EnemyTurn, EnemiesCrossTheRiverTakeTheHotspotHealAndStrike) {
  const Turn turn = Play();
  ASSERT_EQ(turn.cells.size(), 5u);
  EXPECT_GT(turn.cells[0].x, 8) << "the wader crossed the river";
  const auto glimmer = std::to_string(sample::mira) + " " + std::to_string(sample::glimmer) + " (12, 2)";
  EXPECT_NE(std::ranges::find(turn.commands, glimmer), turn.commands.end()) << "and strikes Mira from there";
  EXPECT_EQ(turn.cells[1], (grid_i{0, 6})) << "the other sprite stands on the hotspot";
  EXPECT_EQ(turn.cells[3], (grid_i{1, 2})) << "the waiting one stayed";
  const auto heal = std::to_string(sample::mira) + " " + std::to_string(sample::warm_glow) + " (1, 2)";
  EXPECT_NE(std::ranges::find(turn.commands, heal), turn.commands.end()) << "the healer mends the injured sprite";
  // The golem steps up to Tobin and bumps him, or stomps where it stands.
  const grid_i golem = turn.cells[4];
  EXPECT_EQ(golem, (grid_i{12, 5}));
  const auto golem_command = [](int32_t skill, grid_i target) {
    return std::to_string(sample::moss_golem) + " " + std::to_string(skill) + " (" + std::to_string(target.x) + ", " +
           std::to_string(target.y) + ")";
  };
  const bool struck = std::ranges::any_of(turn.commands, [&](const std::string& command) {
    return command == golem_command(sample::bump, {13, 5}) || command == golem_command(sample::stomp, golem);
  });
  EXPECT_TRUE(struck) << "the golem strikes Tobin";
}

TEST_F(EnemyTurn, TheSameSeedsMakeTheSameChoices) {
  // The generators of the placement, the damage jitter, cover and theft are made at their first use and outlast a
  // battle, so the first play of a process starts them; the two compared then start from the same state.
  Play();
  const Turn first = Play(), second = Play();
  EXPECT_EQ(second.commands, first.commands);
  EXPECT_TRUE(second.cells == first.cells);
}

}  // namespace

namespace {

TEST_F(AiScene, ResumingTheBaseTaskUnwindsEveryTaskAboveIt) {
  using namespace velmo::battle::phase;
  RecordCommands();
  LayOpenGrid(12, 1);
  Put(1, sample::tobin, {11, 0});
  Put(2, sample::gloom_sprite, {0, 0});
  const auto phase = StartEnemyPhase();
  ASSERT_EQ(phase->tasks().size(), 2u) << "the AI task, and the walk towards the party over it";
  EXPECT_STREQ(phase->tasks().back()->name(), "watch");
  phase->push_task(velmo::pre_shared::make<wait_task_t>(*phase, 5.0), 0);

  const std::shared_ptr<task_t> base = phase->resume_base_task(0);
  ASSERT_TRUE(dynamic_cast<automatic::ai_task_t*>(base.get()));
  for (const auto& task : phase->tasks()) EXPECT_STRNE(task->name(), "watch") << "the walk was unwound";
}

TEST_F(AiScene, AStepThatFailsEndsTheEnemyPhase) {
  LayOpenGrid(12, 1);
  Put(1, sample::tobin, {11, 0});
  Put(2, sample::gloom_sprite, {0, 0});
  // Wherever the sprite walks to, an event fails as it enters; the AI meets the failure while it carries on.
  const velmo::deserialize_acp::document_t event(
      formats::pack_table_json(R"([1, 3, [[5, "nowhere"]], 2, [], 1, 0, 2, 0, 3, 0, 4, 0, 5, 0])"));
  velmo::battle::system_t::command_context_t context;
  battle->run_stage_command(event.root(), context);

  const auto phase = StartEnemyPhase();
  RunPhase(phase);
  EXPECT_NE(battle->current_phase, phase) << "the enemy phase did not wait for ever";
  EXPECT_THAT(folder.log(), testing::HasSubstr("AI: enter event of "));
}

}  // namespace
