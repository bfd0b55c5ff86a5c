#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/ai/ai_task.h"
#include "battle/ai/automatic_phase.h"
#include "battle/ai/brain.h"
#include "battle/grid/test_grid.h"
#include "battle/phase/commander.h"
#include "battle/phase/wait_task.h"
#include "battle/support/battle_scene.h"
#include "battle/unit/en_unit.h"
#include "battle/unit/logical.h"
#include "vlib/object/pre_shared.h"

// The sample's races and skills that these tests use.
namespace sample {
inline constexpr int32_t mira = 10;            ///< Lantern Tap, Glimmer; Warm Glow from level 2.
inline constexpr int32_t tobin = 20;           ///< Rake Sweep.
inline constexpr int32_t gloom_sprite = 1000;  ///< Ground 3, water 4: it wades.
inline constexpr int32_t moss_golem = 1020;    ///< Ground 2, water 1.
inline constexpr int32_t bump = 0x01000004;
inline constexpr int32_t glimmer = 0x01000101;
inline constexpr int32_t warm_glow = 0x01000102;
inline constexpr int32_t stomp = 0x01000404;
}  // namespace sample

/// A battle on a grid laid by the test, without a map, where enemies get their brains.
class AiScene : public BattleScene {
 protected:
  AiScene() {
    Create(false);
    battle->process()->updates = true;  // Its time runs, without the phases of a whole battle.
  }

  /// A unit of the side; an enemy has a brain.
  std::shared_ptr<velmo::battle::unit::unit_t> Put(int32_t side, int32_t race, velmo::grid::grid_i cell,
                                                   int32_t level = 1, uint32_t flags = 0) {
    using namespace velmo::battle::unit;
    if (side == side::player) return Place(side, race, cell, flags);
    const auto user = velmo::get_user_data();
    const creation_context_t context{battle.get(), battle->units};
    auto unit = velmo::pre_shared::make<en_unit_t>(context, user->make_unit(race, 1, side, false, level),
                                                   velmo::find_unit_info(race), cell, 2, flags, std::vector<int32_t>{});
    std::shared_ptr<unit_t> placed = unit;
    battle->units->add(placed);
    return placed;
  }

  /// Installs the opponent's phase for the enemy side.
  std::shared_ptr<velmo::battle::phase::automatic::automatic_phase_t> StartEnemyPhase() {
    auto phase = velmo::pre_shared::make<velmo::battle::phase::automatic::automatic_phase_t>(
        *battle, velmo::battle::unit::side::enemy);
    velmo::battle::phase::set_phase(*battle, phase);
    return phase;
  }

  /// Runs the battle's core until the phase is gone or the time is up. With `RecordCommands`, notes every command
  /// that the opponent starts as "unit skill (x, y)".
  void RunPhase(const std::shared_ptr<velmo::battle::phase::phase_t>& phase, double seconds = 60) {
    std::weak_ptr<velmo::battle::phase::commander_t> seen;
    for (double t = 0; t < seconds && battle->current_phase == phase; t += 1.0 / 30) {
      battle->step(1.0 / 30);
      if (recording_) Note(phase, seen);
    }
  }

  void RecordCommands() {
    commands_.clear();
    recording_ = true;
  }

  const std::vector<std::string>& commands() const { return commands_; }

 private:
  void Note(const std::shared_ptr<velmo::battle::phase::phase_t>& phase,
            std::weak_ptr<velmo::battle::phase::commander_t>& seen) {
    const auto* tasked = dynamic_cast<velmo::battle::phase::tasked_phase_t*>(phase.get());
    if (!tasked || tasked->tasks().empty()) return;
    const auto* ai = dynamic_cast<velmo::battle::phase::automatic::ai_task_t*>(tasked->tasks().front().get());
    const velmo::battle::phase::commander_t* commander = ai ? ai->pending_commander() : nullptr;
    if (!commander || commander == seen.lock().get()) return;
    seen = commander->shared_from_this();
    const auto unit = commander->acting_unit();
    const auto* command = commander->command();
    if (!command) return;
    commands_.push_back(std::to_string(unit ? unit->unit_id : 0) + " " + std::to_string(command->skill_id) + " (" +
                        std::to_string(commander->target.x) + ", " + std::to_string(commander->target.y) + ")");
  }

  std::vector<std::string> commands_;
  bool recording_ = false;
};
