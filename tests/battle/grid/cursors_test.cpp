/*
 * Drives the cursor store, the cursor changer and the cell selector with simulated keys, mouse and
 * pad, one frame at a time. The base fixture aims the camera at cell (7, 5) and records the cells
 * the store reports; the derived one also records selections and cancellations. Input set on the
 * player is checked after a frame has run, so the tests alternate input with Frame(). After tap()
 * and click() no frame is requested, so these have to run their own. Changers and selectors are
 * held in locals for the length of a test, which lets them go before the fixture members they
 * refer to.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "battle/grid/cursor_store.h"
#include "battle/grid/grid_changer.h"
#include "battle/grid/grid_selector.h"
#include "battle/grid/input_append.h"
#include "battle/support/grid_scene.h"

namespace {

using namespace velmo::grid;
using device_t = grid_selector_t::device_t;

class Cursors : public BattleGround {
 protected:
  Cursors() {
    LookAt(to_world({7, 5}, 0), 0.9f, 90);
    store = velmo::pre_shared::make<tmp_cursor_store_t>(*scene, nullptr);
    store->set_listener([this](grid_i cell) { told.push_back(cell); });
  }

  // Points into the scene instead of copying, so a test that writes the yaw of target_camera
  // steers the changer too, and what the changer does can be read back from the scene.
  battle_camera_t camera() { return {&scene->field.target_camera, &scene->field.environment.cameraSpeed}; }

  std::shared_ptr<grid_changer_t> MakeChanger() { return grid_changer(*scene, picks, camera(), &raise, store, {}, 0); }

  /// Where a cell's centre is drawn, in back-buffer pixels.
  math::Point At(grid_i c) {
    // The frame comes first so that the pixel belongs to the camera as that frame leaves it. It
    // also steps the whole scene with whatever input is held, so a call in the middle of a press
    // counts as one more frame.
    Frame();
    return PixelOf(c);
  }

  input_append_t picks{inputters};
  float raise = 0;
  std::vector<grid_i> told;  ///< Before the store, which tells it the unset cell when it goes.
  // Members are destroyed in reverse order of declaration, so the store's last call to the
  // listener still finds the vector alive.
  std::shared_ptr<tmp_cursor_store_t> store;
};

TEST_F(Cursors, AStoreShowsWhileItsTokenLivesAndMuteWins) {
  store->set({2, 3});
  std::shared_ptr<void> shown = store->show();
  EXPECT_TRUE(store->is_shown());
  EXPECT_EQ(store->show(), shown) << "one token while it lives";
  std::shared_ptr<void> muted = store->mute();
  EXPECT_EQ(store->mode(), cursor_store_t::mode_t::muted);
  muted.reset();
  Frame();
  EXPECT_TRUE(store->is_shown()) << "the mute lapses at the next frame";
  // Forgets the reports made so far. The comparison at the end then proves that hiding the store
  // reports the unset cell exactly once.
  told.clear();
  shown.reset();
  EXPECT_TRUE(store->is_shown()) << "not before the next frame";
  Frame();
  EXPECT_EQ(store->mode(), cursor_store_t::mode_t::none);
  EXPECT_EQ(told, std::vector<grid_i>{grid_i{}});
}

// The four moves take the cursor from row 1 to row 5, as rows grow towards a camera that is not
// turned.
TEST_F(Cursors, AHeldDirectionRepeatsAfterAQuarterSecondThenEvery75Milliseconds) {
  const auto changer = MakeChanger();
  store->set({7, 1});
  Frame();
  player.down("Down");
  std::vector<int> moves;  ///< The frames in which the cursor moved.
  for (int frame = 0; frame < 30; ++frame) {
    const int32_t row = store->cell().y;
    Frame();
    if (store->cell().y != row) moves.push_back(frame);
  }
  player.up("Down");
  Frame();
  // Read after the frame that sees the release, so the two frames that follow must bring no
  // further repeat.
  const int32_t last = store->cell().y;
  Frame();
  Frame();
  EXPECT_EQ(store->cell().y, last) << "stops at once";
  // At once; after 0.25 s, 15 frames of 1/60 s; then every 0.075 s, 4.5 frames.
  ASSERT_EQ(moves.size(), 4u);
  EXPECT_EQ(moves[0], 0);
  EXPECT_NEAR(moves[1], 15, 1);
  // A pause of 4.5 frames can only show as 4 or 5 whole frames, hence the tolerance of a half.
  EXPECT_NEAR(moves[2] - moves[1], 4.5, 0.5);
  EXPECT_NEAR(moves[3] - moves[2], 4.5, 0.5);
  EXPECT_EQ(store->cell(), (grid_i{7, 5})) << "towards the camera";
}

// A quarter turn one way makes Up add a column, 7 to 8, and a quarter turn the other way takes it
// off again. The target ends on the centre of column 7, and a move by key leaves 5 in the first
// camera speed, where a drag leaves 1.5.
TEST_F(Cursors, TheSameKeyMovesAlongTheOtherAxisUnderATurnedCamera) {
  const auto changer = MakeChanger();
  store->set({7, 5});
  scene->field.target_camera.yaw = std::numbers::pi_v<float> / 2;
  player.tap("Up");
  EXPECT_EQ(store->cell(), (grid_i{8, 5})) << "up leads away from the camera, now along +x";
  scene->field.target_camera.yaw = -std::numbers::pi_v<float> / 2;
  player.tap("Up");
  EXPECT_EQ(store->cell(), (grid_i{7, 5}));
  EXPECT_FLOAT_EQ(scene->field.target_camera.at.x, to_world({7, 5}, 0).x) << "the camera follows the cursor";
  EXPECT_EQ(scene->field.environment.cameraSpeed[0], 5.0f);
}

TEST_F(Cursors, ACameraTurnedByNoNumberMovesTheCursorAsAnUnturnedOne) {
  const auto changer = MakeChanger();
  store->set({7, 5});
  // NaN spreads through arithmetic, so a direction worked out from this yaw would be no number
  // either. The key must still take one row off, 5 to 4.
  scene->field.target_camera.yaw = NAN;
  player.tap("Up");
  EXPECT_EQ(store->cell(), (grid_i{7, 4}));
}

TEST_F(Cursors, TheCursorFollowsTheMouseOnceItHasMovedFourPixels) {
  const auto changer = MakeChanger();
  const math::Point target = At({4, 7});
  player.move({target.x - 3, target.y});
  Frame();
  player.move(target);
  Frame();
  const grid_i first = store->cell();
  EXPECT_EQ(first, (grid_i{4, 7}));
  const math::Point next = At({5, 7});
  player.move({target.x + 3, target.y});
  Frame();
  EXPECT_EQ(store->cell(), first) << "3 pixels are no move";
  player.move(next);
  Frame();
  EXPECT_EQ(store->cell(), (grid_i{5, 7}));
}

TEST_F(Cursors, DraggingTheMapPansTheCameraWithinTheGrid) {
  const auto changer = MakeChanger();
  const math::Vector3 before = scene->field.target_camera.at;
  const math::Point start = At({7, 5});
  player.move(start);
  player.button(mouse_button::left, true);
  Frame();
  // Ten moves of 8 pixels make 80. The target must go between 10 and 30 world units to the left,
  // which is two to six cells of 5 units.
  for (int step = 1; step <= 10; ++step) {
    player.move({start.x - 8 * step, start.y});
    Frame();
  }
  player.button(mouse_button::left, false);
  Frame();
  // 80 pixels to the left move the target by as much ground as they span, the same way.
  EXPECT_LT(scene->field.target_camera.at.x, before.x - 10);
  EXPECT_GT(scene->field.target_camera.at.x, before.x - 30);
  EXPECT_EQ(scene->field.environment.cameraSpeed[0], 1.5f);
  // Each pass presses at the start and drags 200 pixels to the left. Press and return fall in the
  // same frame, so the way back does not undo the pan. Forty passes ask for far more ground than
  // there is, and the target must stop exactly at the smallest x of the grid.
  for (int step = 0; step < 40; ++step) {
    player.button(mouse_button::left, true);
    player.move({start.x, start.y});
    Frame();
    player.move({start.x - 200, start.y});
    Frame();
    player.button(mouse_button::left, false);
    Frame();
  }
  EXPECT_FLOAT_EQ(scene->field.target_camera.at.x, grid_extent().min_x);
}

class Selectors : public Cursors {
 protected:
  // The store may be null, in which case the selector works from the pointer alone. Both callbacks
  // write to the fixture, so a selector must not outlive it.
  std::shared_ptr<grid_selector_t> MakeSelector(const std::shared_ptr<cursor_store_t>& on) {
    return grid_selector(
        *scene, picks, on, {},
        [this](grid_i cell, device_t device) {
          selected.push_back({cell, device});
        },
        [this](device_t) {
          ++cancelled;
          return true;
        });
  }

  struct selection_t {
    grid_i cell;
    device_t device;
    // Lets whole vectors of selections be compared, so order, number and device are checked at
    // once.
    bool operator==(const selection_t&) const = default;
  };
  std::vector<selection_t> selected;
  int cancelled = 0;
};

TEST_F(Selectors, AClickOnACellSelectsItAndAPressThatStraysCancels) {
  const auto selector = MakeSelector(nullptr);
  const math::Point cell = At({6, 4});
  player.click(cell);
  EXPECT_EQ(selected, (std::vector<selection_t>{{{6, 4}, device_t::mouse}}));
  player.move(cell);
  player.button(mouse_button::left, true);
  Frame();
  // At() runs a frame with the button still down on the first cell before the pointer leaves it.
  player.move(At({9, 4}));
  Frame();
  player.button(mouse_button::left, false);
  Frame();
  EXPECT_EQ(selected.size(), 1u);
  EXPECT_EQ(cancelled, 1) << "released on another cell";
  player.move(cell);
  player.button(mouse_button::left, true);
  Frame();
  // The press is given up while the left button is still down, and letting go of it afterwards
  // must not select the cell.
  player.button(mouse_button::right, true);
  Frame();
  EXPECT_EQ(cancelled, 2) << "the right button cancels a press";
  player.button(mouse_button::right, false);
  player.button(mouse_button::left, false);
  Frame();
  EXPECT_EQ(selected.size(), 1u);
}

TEST_F(Selectors, APressMutesTheCursorWhileThePointerIsOffItsCellWithinTheClickRadius) {
  const auto shown = store->show();
  store->set({6, 4});
  const auto selector = MakeSelector(store);
  const math::Point left = At({6, 4}), right = At({7, 4});
  // Two pixels either side of the border between the cells: together less than a drag.
  const math::Point inside{(left.x + right.x) / 2 - 2, (left.y + right.y) / 2};
  // The first point lies 2 pixels left of the border and this one 1 pixel right of it. The pointer
  // thus changes cells with a move of 3 pixels, below the 4 that count as movement.
  const math::Point across{inside.x + 3, inside.y};
  player.move(inside);
  player.button(mouse_button::left, true);
  Frame();
  player.move(across);
  Frame();
  EXPECT_EQ(store->mode(), cursor_store_t::mode_t::muted) << "off the pressed cell";
  player.move(inside);
  Frame();
  Frame();  // The mute token lapses at the store's next step.
  EXPECT_TRUE(store->is_shown()) << "back on it";
  player.button(mouse_button::left, false);
  Frame();
  EXPECT_EQ(selected, (std::vector<selection_t>{{{6, 4}, device_t::mouse}}));
  // The pointer still rests on the inner point, so this second press starts on (6, 4) as the first
  // did.
  player.button(mouse_button::left, true);
  Frame();
  player.move(across);
  Frame();
  player.button(mouse_button::left, false);
  Frame();
  EXPECT_EQ(cancelled, 1) << "released on the next cell";
  EXPECT_EQ(selected.size(), 1u);
}

TEST_F(Selectors, ReturnAndThePadConfirmTheCursorAndOnlyTheNewestSelectorListens) {
  const auto shown = store->show();
  store->set({3, 3});
  const auto first = MakeSelector(store);
  player.move(At({3, 3}));
  player.button(mouse_button::left, true);
  Frame();
  const auto second = MakeSelector(store);
  Frame();
  EXPECT_EQ(cancelled, 1) << "the older selector's press is cancelled";
  player.button(mouse_button::left, false);
  Frame();
  // Both selectors report to the same vector. Emptied here, it must end with one entry for the key
  // and one for the pad; if the older selector still listened, there would be more.
  selected.clear();
  player.tap("Return");
  player.tap_pad(0x1000);  // The first button.
  EXPECT_EQ(selected, (std::vector<selection_t>{{{3, 3}, device_t::keyboard}, {{3, 3}, device_t::pad}}));
}

}  // namespace
