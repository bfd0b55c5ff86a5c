/*
 * Times one AI unit's full decision on an open field against a single blended quad. Field starts a
 * battle, lays an open grid for it and adds both sides' units by hand; the phase and the task that
 * decide are then built on top. The decision is repeated many times on the same field, so decide()
 * has to put the unit back for each call to face the same position.
 */
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "base/process/process_stack.h"
#include "base/support/game_folder.h"
#include "battle/ai/ai_task.h"
#include "battle/ai/automatic_phase.h"
#include "battle/ai/brain.h"
#include "battle/grid/test_grid.h"
#include "battle/port/port.h"
#include "battle/system/system.h"
#include "battle/unit/en_unit.h"
#include "battle/unit/units.h"
#include "benchmark.h"
#include "device/support/font_engine.h"
#include "device/support/graphics_test.h"
#include "gamedata/player/user_dat.h"
#include "gamedata/support/tables.h"
#include "gamedata/tables/units.h"
#include "platform/bare_gl.h"
#include "vlib/object/pre_shared.h"
#include "vlib/random/shared_random.h"

namespace {

using namespace velmo::battle;
using velmo::grid::grid_i;

constexpr int32_t map_side = 30;
constexpr int32_t units_a_side = 15;
constexpr int32_t tobin = 20, gloom_sprite = 1000;
// units_ alternates sprite and party, so index 4 is the sprite of i = 2, at {12, 1}. The party's
// unit of i = 0 stands at {15, 2}, which is 3 + 1 = 4 cells away.
constexpr size_t front_enemy = 4;  ///< The third sprite, four cells from the nearest of the party.

/// A battle on an open 30 x 30 field: 15 sprites facing the party's 15 across a few cells, the front one to decide.
class Field {
 public:
  Field() {
    WriteSampleTables(folder_);
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(SAMPLE_GAME) / "sprite/unit")) {
      std::ifstream in(entry.path(), std::ios::binary);
      folder_.write("sprite\\unit\\" + entry.path().filename().string(),
                    std::string(std::istreambuf_iterator<char>(in), {}));
    }
    port::start_battle(1, false, false);
    battle_ = port::find_battle();
    LayOpenGrid(map_side, map_side);
    const auto user = velmo::get_user_data();
    const unit::creation_context_t context{battle_.get(), battle_->units};
    for (int32_t i = 0; i < units_a_side; ++i) {
      // Each side stands in five rows of three. The last, i = 14, gives left {12, 25} and right
      // {19, 26}, still inside the 30 x 30 grid.
      const grid_i left{8 + i % 3 * 2, 1 + i / 3 * 6}, right{15 + i % 3 * 2, 2 + i / 3 * 6};
      add(velmo::pre_shared::make<unit::en_unit_t>(context, user->make_unit(gloom_sprite, 1, 2, false, 1),
                                                   velmo::find_unit_info(gloom_sprite), left, 2, 0,
                                                   std::vector<int32_t>{}));
      add(velmo::pre_shared::make<unit::pc_unit_t>(context, user->make_unit(tobin, 1, 1, false, 1),
                                                   velmo::find_unit_info(tobin), right, 2, 0, std::vector<int32_t>{}));
    }
    phase_ = velmo::pre_shared::make<phase::automatic::automatic_phase_t>(*battle_, unit::side::enemy);
    task_ = velmo::pre_shared::make<phase::automatic::ai_task_t>(*phase_);
  }

  ~Field() {
    // Taken down in the reverse of the order of building: the task was made from the phase, and
    // the phase from the battle.
    task_.reset();
    phase_.reset();
    units_.clear();
    battle_.reset();
    ReleaseAllProcesses();
    velmo::grid::clear_grid();
    velmo::reset_user_data();
  }

  /// What the AI task does for one unit: fresh snapshots, maps, searches, the skill plan and the cell score map, and
  /// the walk that it starts; then the unit is put back.
  void decide() {
    unit::unit_t& mover = *units_[front_enemy];
    const grid_i home = mover.home;
    phase_->refresh(true);
    task_->rebuild_maps();
    task_->search_from(mover);
    bench::keep(phase::automatic::brain_of(mover)->try_actions(*task_));
    // Drops the walk just started, then puts the home cell back. Otherwise the next call would
    // decide from wherever this one had led.
    phase_->clear_tasks(0);
    mover.home = home;
    mover.invalidate_logical();
  }

 private:
  void add(const std::shared_ptr<unit::unit_t>& unit) {
    battle_->units->add(unit);
    units_.push_back(unit);
  }

  GameFolder folder_;
  HeadlessGraphics graphics_{bench::screen_size};
  FontEngine fonts_;
  std::shared_ptr<system_t> battle_;
  std::vector<std::shared_ptr<unit::unit_t>> units_;
  std::shared_ptr<phase::automatic::automatic_phase_t> phase_;
  std::shared_ptr<phase::automatic::ai_task_t> task_;
};

bench::Timings compare_with_a_blended_quad() {
  bench::BareGl bare;
  Field field;
  // Seeded after the field is built, so that draws made while building it do not shift the
  // sequence that the decisions start from.
  velmo::shared_random() = velmo::random_t(1);
  return bench::compare([&] { field.decide(); }, [&] { bare.draw_full_screen_quad(); });
}

const bench::Benchmark decision{"One enemy's whole decision on 30 x 30 cells with 30 units",
                                "one full-screen blended quad in bare OpenGL", 20, compare_with_a_blended_quad};

}  // namespace
