/*
 * Times one step and draw of a crowded battle against a single blended quad. GardenBattle brings
 * up folders, graphics and fonts, starts the battle through port, plays it into the command phase
 * and tops it up with units; its destructor clears the global state that this leaves behind. The
 * battle moves on with each timed call, so the frames measured are successive ones and not one
 * frame repeated.
 */
#include <memory>
#include <stdexcept>

#include "base/process/process_stack.h"
#include "base/support/game_folder.h"
#include "battle/grid/grid.h"
#include "battle/port/port.h"
#include "battle/system/system.h"
#include "battle/unit/units.h"
#include "benchmark.h"
#include "device/support/font_engine.h"
#include "device/support/graphics_test.h"
#include "gamedata/player/user_dat.h"
#include "gamedata/tables/races.h"
#include "platform/bare_gl.h"
#include "platform/files/drives.h"
#include "vlib/random/shared_random.h"

namespace {

using namespace velmo::battle;

constexpr int32_t unit_count = 20;
constexpr double frame_time = 1.0 / 60;

/// The sample's garden battle in the player's command phase, filled up to 20 units whose cockpits show.
class GardenBattle {
 public:
  GardenBattle() {
    const auto game = platform::program_file().parent_path().parent_path() / "game";
    platform::use_folders(platform::HostFolders{.program = game}.with_user_folder(folder_.user()));
    // Seeded before the battle starts, so that its draws from the shared generator begin at the
    // same point in every run.
    velmo::shared_random() = velmo::random_t(1);
    if (!port::start_battle(10, false, false) || !port::run())
      throw std::runtime_error("The garden battle does not start.");
    battle = port::find_battle();
    // The opening banners and the camera's flight pass, and the command phase waits for the player.
    for (int frame = 0; frame < 600; ++frame) battle->step(frame_time);
    constexpr int32_t gloom_sprite = 1000, tobin = 20;
    // i = 0 wants an enemy at {2, 3} and i = 1 one of the party at {3, 8}; i = 10 wants {2, 3}
    // again and gets the nearest free cell. A try that finds no cell is skipped, and the bound of
    // 80 tries ends the loop when the map is full.
    for (int32_t i = 0; count() < unit_count && i < 4 * unit_count; ++i) {
      const bool enemy = i % 2 == 0;
      const int32_t race = enemy ? gloom_sprite : tobin;
      const velmo::grid::grid_i wanted{2 + i % 10, enemy ? 3 : 8};
      const velmo::grid::grid_i cell = battle->nearest_free_cell(wanted, velmo::find_race_info(race, 1));
      if (cell.is_set()) battle->create_unit(cell, 2, enemy ? 2 : 1, race, 1, 1, 1, 0, false);
    }
    if (count() != unit_count) throw std::runtime_error("The garden has no room for the units.");
    for (int frame = 0; frame < 120; ++frame) battle->step(frame_time);
  }

  ~GardenBattle() {
    // This reference is let go before port ends the battle. The graphics and fonts are members, so
    // they are still there now and go only after this body.
    battle.reset();
    port::terminate_quietly();
    ReleaseAllProcesses();
    velmo::grid::clear_grid();
    velmo::reset_user_data();
  }

  /// What the main loop does for the battle in a frame: a step, and the picture.
  void frame() {
    battle->step(frame_time);
    battle->draw();
    D3D_Device()->finish();
  }

  std::shared_ptr<system_t> battle;

 private:
  int32_t count() {
    int32_t units = 0;
    battle->units->for_each([&](const std::shared_ptr<unit::unit_t>&) { ++units; });
    return units;
  }

  GameFolder folder_;
  HeadlessGraphics graphics_{bench::screen_size};
  FontEngine fonts_;
};

bench::Timings compare_with_a_blended_quad() {
  bench::BareGl bare;
  GardenBattle garden;
  const bench::Timings timings = bench::compare([&] { garden.frame(); }, [&] { bare.draw_full_screen_quad(); });
  // Taken after the timing, so it adds nothing to the figure.
  SaveShot(CaptureScreen(), "battle_frame");
  return timings;
}

const bench::Benchmark battle_frame{"A frame of the garden battle with 20 units and their cockpits",
                                    "one full-screen blended quad in bare OpenGL", 16, compare_with_a_blended_quad};

}  // namespace
