#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "battle/phase/commander.h"
#include "battle/phase/phase.h"
#include "battle/stage/command_context.h"
#include "battle/support/battle_scene.h"
#include "battle/unit/logical.h"
#include "battle/unit/unit.h"
#include "formats/packed_writer.h"
#include "vlib/object/pre_shared.h"
#include "vlib/packed/document.h"

// The sample's races and skills that these tests use.
namespace sample {
inline constexpr int32_t mira = 10;
inline constexpr int32_t tobin = 20;                ///< Rake Sweep; Stand Firm: he counter-attacks.
inline constexpr int32_t gloom_sprite = 1000;       ///< Bump.
inline constexpr int32_t lantern_tap = 0x01000001;  ///< Dims the map while it plays.
inline constexpr int32_t rake_sweep = 0x01000002;
inline constexpr int32_t gentle_shove = 0x01000201;  ///< Pushes its target a cell back.
inline constexpr int32_t bump = 0x01000004;
inline constexpr int32_t stomp = 0x01000404;       ///< Strikes the four cells around its user.
inline constexpr int32_t honey_bun = 0x03000001;   ///< An item, and the skill that it grants: 30 HP back.
inline constexpr int32_t amber_bell = 0x05000005;  ///< Equipment that teaches Lullaby.
inline constexpr int32_t lullaby = 0x01000302;
}  // namespace sample

/// A phase that only carries commands out; it stands as long as the test keeps it.
class CommandPhase : public velmo::battle::phase::tasked_phase_t {
 public:
  using tasked_phase_t::tasked_phase_t;
  void next() override {}
};

/// The bottom of the phase's stack: carries the commander on each time the tasks above it are done.
class CarryTask : public velmo::battle::phase::task_t {
 public:
  CarryTask(std::weak_ptr<CarryTask>, velmo::battle::phase::tasked_phase_t& phase,
            std::shared_ptr<velmo::battle::phase::commander_t> commander)
      : task_t(phase), commander(std::move(commander)) {}

  const char* name() const override { return "carry"; }
  void activate(int32_t argument) override {
    if (!done) done = commander->execute(*phase, argument);
  }

  std::shared_ptr<velmo::battle::phase::commander_t> commander;
  bool done = false;
};

/// The garden, seen from the south, with units that the tests place, and a phase in which their commands run.
class CommanderScene : public BattleScene {
 protected:
  using unit_ptr = std::shared_ptr<velmo::battle::unit::unit_t>;

  CommanderScene() { Create(); }

  /// Starts the battle with the units placed so far, and installs the phase. Carrying and settling start it first.
  void Begin() {
    if (phase) return;
    Run();
    phase = velmo::pre_shared::make<CommandPhase>(*battle, velmo::battle::phase::action_phase_t::advancer_order);
    velmo::battle::phase::set_phase(*battle, phase);
    LookAt(velmo::grid::to_world({7, 7}, 0), 0.5f, 28);
    Frame();
  }

  /// A command of the unit's skill aimed at the cell, from where the unit stands.
  std::shared_ptr<velmo::battle::phase::commander_t> Command(const unit_ptr& unit, int32_t skill_id,
                                                             velmo::grid::grid_i target, int32_t item = 0) {
    velmo::battle::phase::command_t::pack_t pack{.unit = unit, .before = unit->get_cell(), .target = target};
    if (skill_id != 0) {
      auto command = std::make_shared<velmo::battle::phase::command_t>();
      command->skill = velmo::find_skill(skill_id);
      command->skill_id = skill_id;
      command->usable = true;
      pack.command = command;
    }
    pack.item_id = item;
    return velmo::battle::phase::make_commander(pack);
  }

  /// Carries the command out, frame by frame, calling `each` after every frame; the seconds that it took, or a negative
  /// number when it did not end.
  double Carry(const std::shared_ptr<velmo::battle::phase::commander_t>& commander, double limit = 20,
               const std::function<void()>& each = {}) {
    Begin();
    auto task = velmo::pre_shared::make<CarryTask>(*phase, commander);
    phase->push_task(task, 0);
    double seconds = 0;
    for (; !task->done && seconds < limit; seconds += frame_seconds) {
      Frame();
      if (each) each();
    }
    phase->clear_tasks(0);
    return task->done ? seconds : -1;
  }

  /// Lets the battle run a while, as after a command.
  void Settle(double seconds) {
    Begin();
    for (double t = 0; t < seconds; t += frame_seconds) Frame();
  }

  /// Runs one stage command, as the stage script would. Its bytes last as long as the test.
  void Stage(std::string_view json) {
    documents_.push_back(std::make_unique<velmo::deserialize_acp::document_t>(formats::pack_table_json(json)));
    velmo::battle::system_t::command_context_t context;
    battle->run_stage_command(documents_.back()->root(), context);
  }

  /// The effects' pictures and meshes, so that a shot shows what a player sees.
  void CopyEffectFiles() const {
    for (const std::string folder_name : {"bmp/effect", "mesh/obj"}) {
      for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(SAMPLE_GAME) / folder_name)) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::string game_path = folder_name + "/" + entry.path().filename().string();
        std::ranges::replace(game_path, '/', '\\');
        folder.write(game_path, std::string(std::istreambuf_iterator<char>(in), {}));
      }
    }
  }

  static float Hp(const unit_ptr& unit) { return unit->logical()->vitals.hp; }

  static constexpr double frame_seconds = 1.0 / 60;
  std::shared_ptr<CommandPhase> phase;

 private:
  std::vector<std::unique_ptr<velmo::deserialize_acp::document_t>> documents_;
};
