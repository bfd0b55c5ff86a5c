/*
 * Checks the map test and the developer's viewers in an ordinary battle, through scripted keys,
 * typed words and pixels of drawn frames. One fixture starts the map test by name; the derived one
 * builds its own battle with two units and reuses the pixel helpers. Pixel positions come from the
 * last captured frame, so the camera must be set and a frame drawn before they are read.
 */
#include <gtest/gtest.h>

#include <numbers>

#include "base/screen/typed_keys.h"
#include "battle/devtools/map_viewer.h"
#include "battle/grid/cursor_store.h"
#include "battle/support/battle_scene.h"
#include "device/support/pictures.h"

namespace {

using velmo::grid::grid_i;
namespace port = velmo::battle::port;

class MapTest : public BattleScene {
 protected:
  // Not done in the constructor, because ASSERT needs a function that returns void and one test
  // wants no battle at all.
  void Open() {
    ASSERT_TRUE(port::start_map_test("garden"));
    battle = port::find_battle();
    ASSERT_NE(battle, nullptr);
    Run();
    LookAt(velmo::grid::to_world({7, 5}, 0), 0.9f, 90);
    Frame();
  }

  // Follows the camera of the last drawn frame, so the same cell gives another pixel once the view
  // turns. The cell must lie on the grid.
  static math::Point PixelOf(grid_i c) {
    const math::Vector3 pixel = velmo::renderer::frame_capture.project(velmo::grid::cell_at(c)->centre);
    return {static_cast<int32_t>(pixel.x), static_cast<int32_t>(pixel.y)};
  }

  uint32_t At(const platform::Image& picture, grid_i c) { return picture.at(PixelOf(c).x, PixelOf(c).y); }
};

// Blue must lead both others by more than 20: with red 90 and blue 120, green 95 passes and green
// 100 does not.
bool Bluish(uint32_t pixel) {
  return argb::blue(pixel) > argb::green(pixel) + 20 && argb::blue(pixel) > argb::red(pixel) + 20;
}

TEST_F(MapTest, OpensOnTheMapWithTerrainColoursThatSpaceToggles) {
  Open();
  EXPECT_EQ(velmo::grid::grid_state().columns, 14);
  const platform::Image coloured = Frame();
  SaveShot(coloured, "map-test-terrain");
  EXPECT_TRUE(Bluish(At(coloured, {3, 6}))) << "the pond in the colour of water";
  player.tap("Space");
  const platform::Image plain = Frame(2);
  SaveShot(plain, "map-test-plain");
  EXPECT_NE(At(plain, {6, 6}), At(coloured, {6, 6})) << "the grass without its terrain colour";
  player.tap("Space");
  EXPECT_EQ(At(Frame(2), {6, 6}), At(coloured, {6, 6}));
  EXPECT_EQ(port::result(), -2) << "no victory judgement in a map test";
}

TEST_F(MapTest, TheCursorFollowsTheMouseAndTheKeysUnderATurnedCamera) {
  Open();
  // Starts on the neighbouring cell, so the next move is a real change of position between two
  // frames.
  player.move(PixelOf({4, 7}));
  Frame();
  player.move(PixelOf({5, 7}));
  Frame(2);
  EXPECT_EQ(battle->cursor_cell(), (grid_i{5, 7}));
  player.move({-20, -20});  // Else the cursor would follow the pointer again whenever the view moves.
  Frame();
  player.tap("Up");
  EXPECT_EQ(battle->cursor_cell(), (grid_i{5, 6})) << "up leads away from the camera";
  player.down("Shift");
  player.down("Right");
  Frame(5);
  player.up("Right");
  player.up("Shift");
  EXPECT_NE(battle->field.target_camera.yaw, 0) << "the developer turns the view";
  EXPECT_EQ(battle->cursor_cell(), (grid_i{5, 6})) << "turning moves no cursor";
  // Sets the target and the present yaw together, so the view stands at a quarter turn at once.
  battle->field.target_camera.yaw = std::numbers::pi_v<float> / 2;
  battle->field.environment.camera.yaw = battle->field.target_camera.yaw;
  Frame(2);
  player.tap("Up");
  // The same key now changes the other coordinate: Up went from (5, 7) to (5, 6) before, and goes
  // from (5, 6) to (6, 6) here.
  EXPECT_EQ(battle->cursor_cell(), (grid_i{6, 6})) << "under the turned camera, up leads along the rows";
  player.tap("Left");
  EXPECT_EQ(battle->cursor_cell(), (grid_i{6, 5}));
  const platform::Image turned = Frame(20);
  SaveShot(turned, "map-test-turned");
  EXPECT_EQ(battle->cursor_cell(), (grid_i{6, 5}));
  const uint32_t cursor = At(turned, {6, 5});
  EXPECT_GT(argb::red(cursor) + argb::green(cursor) + argb::blue(cursor), 600u) << "the white cursor panel";
}

TEST_F(MapTest, EscapeWinsAndEndsTheBattle) {
  Open();
  player.down("Escape");
  Frame(3);
  player.up("Escape");
  // The fixture's own reference would keep the battle alive, so it goes before find_battle() is
  // checked.
  battle.reset();
  Frame(5);
  EXPECT_EQ(port::find_battle(), nullptr);
  EXPECT_EQ(port::result(), 1);
}

TEST_F(MapTest, AMissingMapIsNoBattle) {
  EXPECT_FALSE(port::start_map_test("nowhere"));
  EXPECT_EQ(port::find_battle(), nullptr);
}

/// A battle of the sample garden, whose stage has left the developer's viewers in it.
class DeveloperViewers : public MapTest {
 protected:
  DeveloperViewers() {
    Create();
    Place(velmo::battle::unit::side::player, 10, {6, 6});
    Place(velmo::battle::unit::side::enemy, 1000, {8, 6});
    Run();
    LookAt(velmo::grid::to_world({7, 5}, 0), 0.9f, 90);
    Frame();
  }

  // Only queues the characters; a Frame() has to follow before a switch is flipped.
  void Type(std::string_view word) {
    for (const char c : word) AddTypedCharacter(c);
  }
};

TEST_F(DeveloperViewers, TheTerrainColoursShowWhileSpaceIsHeld) {
  EXPECT_FALSE(Bluish(At(Frame(), {3, 6})));
  player.down("Space");
  EXPECT_TRUE(Bluish(At(Frame(2), {3, 6}))) << "the pond in the colour of water";
  player.up("Space");
  EXPECT_FALSE(Bluish(At(Frame(2), {3, 6}))) << "gone with the key";
}

TEST_F(DeveloperViewers, WordsTypedWithTheApplicationsKeyHeldFlipTheSwitches) {
  namespace developer = velmo::battle::developer;
  // The switches outlive the test, so it must leave them as found: the second word typed with the
  // key held undoes the first, and the last flag is restored by hand.
  const bool before = developer::command_flag;
  Type("zest");
  Frame();
  EXPECT_EQ(developer::command_flag, before) << "not without the key";
  player.down("Menu");
  Type("zest");
  Frame();
  EXPECT_EQ(developer::command_flag, !before);
  Type("zest");
  Frame();
  EXPECT_EQ(developer::command_flag, before) << "and back";
  const bool move_range = developer::move_range_flag;
  Type("crimson");
  Frame();
  player.up("Menu");
  EXPECT_EQ(developer::move_range_flag, !move_range);
  developer::move_range_flag = move_range;
}

}  // namespace
