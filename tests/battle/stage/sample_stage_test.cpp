/*
 * Plays one battle of the sample game from start to result and checks the state it passes through.
 * The fixture copies the game's files into the test's folder, and the test starts the battle
 * through the port and keeps working on the object that `find_battle` returns. The sections of the
 * test build on each other: placement first, then a hotspot being occupied, then the "finale" call
 * that adds units and settles the result. The grid, the user data and the port's battle are no
 * members of the fixture, so the destructor has to clear up through free functions.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "base/process/process_stack.h"
#include "battle/grid/grid.h"
#include "battle/port/port.h"
#include "battle/system/initialize.h"
#include "battle/system/system.h"
#include "battle/territory/hotspot.h"
#include "battle/territory/territories.h"
#include "battle/unit/unit.h"
#include "battle/unit/units.h"
#include "device/support/graphics_test.h"
#include "field/collision/collision.h"
#include "gamedata/player/user_dat.h"
#include "vlib/object/pre_shared.h"
#include "world/core/process.h"

namespace velmo::battle {
namespace {

using ::testing::HasSubstr;

/// The sample installation's garden battle, stage 10.
class SampleStage : public GraphicsTest {
 protected:
  SampleStage() : GraphicsTest({480, 270}) {
    for (const char* path : {"data", "mesh/map", "shader", "bmp", "sprite/unit", "articulated"}) CopySample(path);
    reset_user_data();
  }
  ~SampleStage() override {
    ReleaseAllProcesses();
    reset_user_data();
    Collision_Release(nullptr);
  }

  // Calls itself for directories and always carries the path relative to the sample, so that one
  // value serves for reading and writing: `mesh/map` leads to `mesh/map/x`, which is stored as
  // `mesh\map\x`.
  void CopySample(const std::filesystem::path& path) const {
    const std::filesystem::path from = std::filesystem::path(SAMPLE_GAME) / path;
    if (std::filesystem::is_directory(from)) {
      for (const auto& entry : std::filesystem::directory_iterator(from)) CopySample(path / entry.path().filename());
      return;
    }
    // Binary mode and the stream buffer iterator keep each byte, line ends and blanks included. A
    // file that does not open yields an empty string, which is still written.
    std::ifstream in(from, std::ios::binary);
    std::string game_path = path.string();
    std::ranges::replace(game_path, '/', '\\');
    folder.write(game_path, std::string(std::istreambuf_iterator<char>(in), {}));
  }

  /// As the program runs it: the effects move only as the battle draws, and their sparks start on the next frame.
  static void Play(system_t& battle, int frames) {
    // Each step is a sixtieth of a second, so 30 frames play half a second.
    for (int frame = 0; frame < frames; ++frame) {
      battle.step(1.0 / 60);
      battle.draw();
    }
  }

  // The vector is a snapshot that shares ownership of the units. Units added later are not in it,
  // which is why the test asks again after the finale.
  static std::vector<std::shared_ptr<unit::unit_t>> Units(system_t& battle) {
    std::vector<std::shared_ptr<unit::unit_t>> all;
    battle.units->for_each([&](const std::shared_ptr<unit::unit_t>& unit) { all.push_back(unit); });
    return all;
  }
};

TEST_F(SampleStage, PlacesBothSidesAndTheFinaleWins) {
  ASSERT_TRUE(port::start_battle(10, false, false));  // As `btl_initialize_` does.
  const std::shared_ptr<system_t> battle = port::find_battle();
  ASSERT_TRUE(battle);
  EXPECT_EQ(grid::grid_state().columns, 14);
  EXPECT_EQ(battle->stage_title, "The Terraced Garden");
  auto units = Units(*battle);
  ASSERT_EQ(units.size(), 8u);
  EXPECT_EQ(units[0]->unit_id, 10);
  EXPECT_EQ(units[0]->get_cell(), (grid::grid_i{2, 9}));
  EXPECT_EQ(battle->field.target_camera.at, grid::to_world({2, 9}, 0));  // The first unit's.
  EXPECT_EQ(battle->start_cell, (grid::grid_i{2, 9}));
  EXPECT_EQ(battle->labels.size(), 2u);
  int territories = 0;
  // The comma expression counts the territory and then returns false, which lets `for_each` go on
  // to the next.
  battle->territories->for_each([&](territory::territory_t&) { return ++territories, false; });
  EXPECT_EQ(territories, 4);  // The gate lantern, a flower, a treasure and the spot on the top terrace.
  EXPECT_TRUE(battle->settlement_pending);

  port::run();
  battle->field.target_camera.distance = 40;
  battle->field.target_camera.pitch = 0.6f;
  // With both cameras equal, the picture does not depend on one still following the other.
  battle->field.environment.camera = battle->field.target_camera;
  Play(*battle, 30);
  SaveShot(CaptureScreen(), "stage-garden");

  // The gate lantern, counted once for the party: one of its two pips fills.
  territory::hotspot_t* lantern = nullptr;
  // Returning true at the first hotspot ends the walk. Going on would overwrite `lantern` with the
  // null pointer that the cast gives for the next territory of another type.
  battle->territories->for_each([&](territory::territory_t& t) {
    lantern = dynamic_cast<territory::hotspot_t*>(&t);
    return lantern != nullptr;
  });
  ASSERT_TRUE(lantern);
  EXPECT_EQ(lantern->power(), 2);
  lantern->occupy(1, {5, 8});
  lantern->make_updater().reset();
  EXPECT_EQ(lantern->pip_images(), (std::vector<int32_t>{515, 514}));
  battle->field.target_camera.at = battle->field.environment.camera.at = lantern->marker_position();
  Play(*battle, 30);
  SaveShot(CaptureScreen(), "stage-hotspot");

  port::look_label("gate", 0);
  EXPECT_EQ(battle->field.target_camera.at, battle->cell_position({3, 9}));
  port::call("finale");  // As `btl_call_` does.
  units = Units(*battle);
  // The finale adds two units to the eight, behind those already there, so the first new one has
  // index 8.
  ASSERT_EQ(units.size(), 10u);
  EXPECT_EQ(units[8]->unit_id, 1010);
  const auto old_moss = std::ranges::find_if(units, [](const auto& unit) { return unit->name == "Old Moss"; });
  ASSERT_NE(old_moss, units.end());
  EXPECT_EQ((*old_moss)->out, 4);
  // The qualified name calls the `result` of `core_t` itself, whatever `system_t` may declare
  // under that name.
  EXPECT_EQ(battle->core_t::result(), 1);
  EXPECT_EQ(port::result(), 1);
}

}  // namespace
}  // namespace velmo::battle
