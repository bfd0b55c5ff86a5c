/*
 * Drives the backlog's view, scroll bar and font cache directly, without a player's input. The
 * view is tested for where each kind of step leaves its position and selected row, and for what it
 * draws over a coloured scene, read back from the screen. The drawing tests compare captured
 * pictures, so they clear the screen to a known colour before each draw.
 */
#include "scenario/backlog/backlog_view.h"

#include "device/graphics/application.h"
#include "device/support/font_engine.h"
#include "device/support/graphics_test.h"
#include "device/support/pictures.h"
#include "platform/gfx/scoped.h"
#include "scenario/backlog/font_cache.h"
#include "scenario/message/fade.h"
#include "scenario/message/message_font.h"

namespace {

struct Backlog : GraphicsTest {
  // The font cache outlives a test. This body runs before the members and the base class are
  // destroyed, so the cached fonts go while the graphics are still there.
  ~Backlog() override { ClearFontCache(); }
  FontEngine fonts;
};

// Four rows show, so nine messages allow positions 0 to 5. A key moves the row first and the
// position only from the outermost row; the wheel moves the position first and the row only when
// the position is at its limit. A page is three: back from position 5 leads to 2. With three
// messages the first lies in row 1, and going back stops there.
TEST_F(Backlog, KeysMoveTheSelectionAndTheWheelMovesTheRows) {
  using enum BacklogStep;
  const struct {
    size_t messages;
    int position, row;
    BacklogStep step;
    bool back, moves;
    int new_position, new_row;
  } cases[] = {
      {9, 5, 3, Key, true, true, 5, 2},   {9, 5, 0, Key, true, true, 4, 0},   {9, 5, 3, Wheel, true, true, 4, 3},
      {9, 0, 3, Wheel, true, true, 0, 2}, {9, 0, 0, Key, true, false, 0, 0},  {3, 0, 1, Key, true, false, 0, 1},
      {9, 5, 1, Page, true, true, 2, 1},  {9, 0, 2, Page, true, true, 0, 0},  {9, 4, 2, End, true, true, 0, 0},
      {3, 0, 3, End, true, true, 0, 1},   {9, 2, 1, Key, false, true, 2, 2},  {9, 2, 1, Wheel, false, true, 3, 1},
      {9, 4, 0, Page, false, true, 5, 0}, {9, 5, 1, Page, false, true, 5, 3}, {9, 1, 0, End, false, true, 5, 3},
      {9, 5, 3, End, false, false, 5, 3}};
  for (const auto& c : cases) {
    const std::deque<CMessageEntry> entries(c.messages);
    BacklogView view(entries, false);
    view.ScrollBacklogTo(c.position);
    view.Select(c.row);
    EXPECT_EQ(c.back ? view.ScrollBack(c.step) : view.ScrollForward(c.step), c.moves) << &c - cases;
    EXPECT_EQ(std::pair(view.Position(), view.SelectedRow()), std::pair(c.new_position, c.new_row)) << &c - cases;
    // The last row shows the message three after the position, or the last one if there are fewer:
    // with three messages at position 0 it is entry 2, not 3.
    EXPECT_EQ(view.Row(3), &entries[std::min<size_t>(c.new_position + 3, c.messages - 1)]);
  }
}

// The third argument marks a new press, and only one on the thumb begins a drag. Gripped at 520
// and pulled to 280, the thumb moves 240 up from 512 to 272, half of its 480 pixels of travel,
// hence 5. Straying too far sideways gives back the 10 from which the drag began, but does not end
// it: the next call follows the pointer again and is held at 0.
TEST_F(Backlog, TheThumbFollowsThePointerUnlessThatStrays) {
  WritePicture("bmp\\frame4.png", platform::Image({48, 64}, argb::white));
  BacklogScrollBar bar;
  bar.Set(10, 10);  // The thumb travels from 32 to 512.
  EXPECT_EQ(bar.PartAt({1010, 10}), BacklogScrollBar::Part::UpButton);
  EXPECT_EQ(bar.PartAt({1010, 570}), BacklogScrollBar::Part::None);
  EXPECT_EQ(bar.Drag({1010, 300}, true, true), std::nullopt);

  EXPECT_EQ(bar.Drag({1010, 520}, true, true), 10);
  EXPECT_EQ(bar.Drag({900, 280}, true, false), 5);
  EXPECT_EQ(bar.Drag({600, 280}, true, false), 10);
  EXPECT_EQ(bar.Drag({1010, -500}, true, false), 0);
  EXPECT_EQ(bar.Drag({1010, 280}, false, false), std::nullopt);
}

// Five heights are cached, and using 11 again makes it the newest, so trimming drops 12, the one
// unused for longest.
TEST_F(Backlog, KeepsTheFourFontsThatWereUsedLast) {
  for (const int height : {11, 12, 13, 14, 15, 11}) CacheFont(DefaultMessageFont(height));
  TrimFontCache();
  EXPECT_FALSE(FindCachedFont(DefaultMessageFont(12)));
  for (const int height : {11, 13, 14, 15}) EXPECT_TRUE(FindCachedFont(DefaultMessageFont(height))) << height;
}

TEST_F(Backlog, APageThatCannotBePreparedIsDrawnAsItStandsOverBlack) {
  const auto entry = [](std::string text) {
    CMessageEntry message;
    message.texts = {std::move(text)};
    return message;
  };
  const std::deque<CMessageEntry> entries{entry("The first words."), entry("And the last.")};
  const auto drawn = [](BacklogView& view, uint32_t scene) {
    ClearScreen(scene);
    view.Draw();
    return CaptureScreen();
  };
  // Drawn before the picture area is changed below, as the standard that the unprepared page has
  // to match.
  BacklogView prepared(entries, false);
  const platform::Image over_black = drawn(prepared, argb::black);

  // A picture area one pixel taller than the screen cannot be copied from it.
  const gfx::Scoped beyond(VirtualScreenRect, math::Rect{0, 0, 1024, 577});
  BacklogView unprepared(entries, false);
  const platform::Image without = drawn(unprepared, 0xFF3060C0);
  SaveShot(without, "backlog-unprepared");
  EXPECT_TRUE(SamePicture(without, over_black, 2));
  // The same view is drawn a second time, since a failed preparation must not leave something
  // behind that changes later frames.
  EXPECT_TRUE(SamePicture(drawn(unprepared, 0xFF3060C0), over_black, 2)) << "and again in the next frame";
}

TEST_F(Backlog, WhileThePageFadesInItsColourReplacesTheSceneAtOnce) {
  constexpr uint32_t scene = 0xFF3060C0;
  CMessageEntry message;
  message.texts = {"Words."};
  const std::deque<CMessageEntry> entries{message};
  BacklogView view(entries, false);
  const auto corner = [&](double fade) {
    view.fade = fade;
    ClearScreen(scene);
    view.Draw();
    return CaptureScreen();
  };
  // The colour of the fully faded-in or just opened page is not spelled out here; it is taken from
  // the screen at fade 0 and has to be the same halfway through.
  const uint32_t open = corner(0).at(1, 1);
  EXPECT_FALSE(PixelIs(corner(0), {1, 1}, scene));
  // The page alpha reaches only the screen's alpha.
  EXPECT_TRUE(PixelIs(corner(window_fade_seconds / 2), {1, 1}, open));
}

}  // namespace
