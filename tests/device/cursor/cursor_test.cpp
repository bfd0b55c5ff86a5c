/*
 * Checks the mouse cursor from its table and pictures to what the window or the screen shows. The
 * fixture puts one cursor set into the table, and `Shown` selects a state, lets time pass and
 * returns the window's pointer shape. Other tests cover drawing in software, loading the table,
 * gliding to a target and dialog mode.
 */
#include "device/cursor/cursor.h"

#include <gmock/gmock.h>

#include "base/screen/frame_control.h"
#include "base/settings/options.h"
#include "base/support/game_folder.h"
#include "device/cursor/cursor_glide.h"
#include "device/cursor/cursor_table.h"
#include "device/graphics/cursor_images.h"
#include "device/screen/dialog_mode.h"
#include "device/support/graphics_test.h"
#include "device/support/scripted_input.h"
#include "platform/gfx/scoped.h"
#include "platform/image/image_file.h"

using math::Point;
using platform::PointerShape;

namespace {

/// A set of three states and four frames, in cells of one pixel whose colour is 0xFF00'SSFF.
class Cursor : public testing::Test {
 protected:
  Cursor() {
    platform::Image sheet({3, 4});
    // The column is the state and the row the frame, so state 1 in frame 2 has the colour
    // 0xFF000102.
    for (int i = 0; i < 12; ++i) sheet.at(i % 3, i / 3) = 0xFF000000 | (i % 3) << 8 | i / 3;
    folder.write("bmp\\hand.png", *encode_image(sheet, platform::ImageFileFormat::Png, platform::ImageChannels::Argb));
    CursorSet set{.image = "hand", .cell = {1, 1}};
    set.hot_spots[1] = {3, 4};
    // Four frames of 250 ms each.
    set.animations[1] = {4, 250};
    set.animations[2] = {4, 0};
    CursorTable = {set};
    CursorImage = 0;
  }

  // The step is in seconds. The result refers to the window's own shape, so a later call changes
  // what an earlier reference shows.
  const PointerShape& Shown(int state, double step = 0) {
    SetCursorState(state);
    UpdateCursor(step);
    return player.host.window().pointer_shape;
  }

  GameFolder folder;
  ScriptedInput player;
  HeadlessGraphics graphics{{16, 16}};  ///< The images are device surfaces.
};

}  // namespace

TEST_F(Cursor, ShowsTheCellOfItsStateAndFrame) {
  EXPECT_EQ(Shown(1).hot_spot, (Point{3, 4}));
  ASSERT_TRUE(HardwareCursorPlane && HardwareCursorPlane->Surface());
  EXPECT_EQ(HardwareCursorPlane->Name(), "HW Cursor");
  EXPECT_EQ(HardwareCursorPlane->Surface()->read(), Shown(1).image);
  ASSERT_EQ(LoseAndResetDevice(), platform::Result::Ok);
  EXPECT_EQ(HardwareCursorPlane->Surface()->read(), Shown(1).image) << "after a reset";
  // Half a second is two frames of 250 ms, which leads from frame 0 to frame 2. The next half
  // second reaches frame 4 and wraps to 0.
  EXPECT_EQ(Shown(1, 0.5).image.at(0, 0), 0xFF000102);
  EXPECT_EQ(Shown(1, 0.5).image.at(0, 0), 0xFF000100);
  EXPECT_EQ(Shown(2, 0.3).image.at(0, 0), 0xFF000200) << "an interval of 0 never animates";
  EXPECT_EQ(Shown(0).kind, PointerShape::Hidden);
  const gfx::Scoped disguise(DisguiseActive, true);
  EXPECT_EQ(Shown(1).kind, PointerShape::Hidden);
}

TEST_F(Cursor, InSoftwareItIsDrawnAtItsHotSpotAndSurvivesAReset) {
  const gfx::Scoped software(HWCursor, 0);
  player.move({10, 12});
  Shown(1);
  ASSERT_EQ(LoseAndResetDevice(), platform::Result::Ok);
  ClearScreen(argb::white);
  DrawCursor();
  platform::Image expected({16, 16}, argb::white);
  // The pointer at 10, 12 less the hot spot 3, 4 puts the single pixel at 7, 8.
  expected.at(7, 8) = argb::black;
  EXPECT_TRUE(SamePicture(CaptureScreen(), expected));
}

TEST_F(Cursor, FallsBackToTheArrowOutsideTheTable) {
  // State 16 lies outside the set, and -3 below names no set at all; both give the arrow. State 0
  // hides the cursor even without a set.
  EXPECT_EQ(Shown(16).kind, PointerShape::Arrow);
  EXPECT_EQ(Shown(1).kind, PointerShape::Picture);
  CursorImage = -3;
  EXPECT_EQ(Shown(1).kind, PointerShape::Arrow);
  EXPECT_EQ(Shown(0).kind, PointerShape::Hidden);
}

TEST_F(Cursor, AMissingPictureIsLoggedOnceAndTakenWhenItComes) {
  CursorTable[0].image = "missing";
  for (int frame = 0; frame < 3; ++frame) Shown(1, 0.1);
  const std::string line = " is not found.";
  const std::string log = folder.log();
  EXPECT_NE(log.find(line), std::string::npos) << log;
  // The first and the last match are the same, so three frames logged one line.
  EXPECT_EQ(log.find(line), log.rfind(line)) << "once";
  const platform::Image sheet({3, 4}, argb::white);
  folder.write("bmp\\missing.png", *encode_image(sheet, platform::ImageFileFormat::Png, platform::ImageChannels::Argb));
  // The picture is looked for again after a failure, without loading the table anew.
  EXPECT_EQ(Shown(1).kind, PointerShape::Picture);
}

TEST_F(Cursor, TheTableLimitsTheSettingAndEndsItsNames) {
  CursorImage = 9;
  // One byte short of a 360-byte record: loading succeeds with no set in the table, and the arrow
  // is shown.
  folder.write("data\\mainCursor.dat", std::string(359, 'x'));
  EXPECT_TRUE(LoadCursorTable());
  EXPECT_EQ(Shown(1).kind, PointerShape::Arrow);

  // Three whole records are read and the 7 bytes left over are ignored. The setting of 9 drops to
  // 2, the last index. No zero ends the name, so it stops at 32 characters.
  folder.write("data\\mainCursor.dat", std::string(3 * 360 + 7, 'x'));
  EXPECT_TRUE(LoadCursorTable());
  EXPECT_EQ(CursorImage, 2);
  EXPECT_EQ(CursorTable.at(2).image, std::string(32, 'x'));
}

TEST_F(Cursor, GlidesToItsTargetUnlessThePlayerMovesTheMouse) {
  const auto glide = [&](double seconds) {
    GlideCursor(seconds);
    return player.host.input().pointer();
  };
  // The first call meets the pointer at rest, before there is a target.
  glide(0);
  CursorTarget = {160, 80};
  // The first step after a new target does not move yet; the second covers a quarter of the way.
  EXPECT_EQ(glide(0.01), Point());
  EXPECT_EQ(glide(0.01), (Point{40, 20}));
  EXPECT_EQ(glide(1), (Point{160, 80}));
  EXPECT_FALSE(IsCursorGliding());

  CursorTarget = {0, 0};
  // The player's own movement ends the glide, so the pointer stays at 150, 80.
  player.move({150, 80});
  EXPECT_EQ(glide(1), (Point{150, 80}));

  // With a speed of 0 the pointer is at its target after one call.
  CursorSpeed = 0;
  CursorTarget = {5, 6};
  EXPECT_EQ(glide(0.02), (Point{5, 6}));
}

TEST_F(Cursor, DialogScopesNestAndLeaveADisguiseHeld) {
  {
    const DialogScope outer;
    // Cycling inside a scope must not release the outer scope's hold.
    CycleDialogMode();
    EXPECT_TRUE(DialogMode && FrameHold);
  }
  EXPECT_FALSE(DialogMode || FrameHold);
  const gfx::Scoped disguise(DisguiseActive, true);
  const gfx::Scoped held(FrameHold);
  // During a disguise the frame stays held after the cycle, unlike after the scope above.
  CycleDialogMode();
  EXPECT_TRUE(FrameHold);
}
