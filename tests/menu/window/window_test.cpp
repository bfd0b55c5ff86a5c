/*
 * Drives single menu windows with keys, pad, wheel and pointer, and checks cursor, scroll, focus
 * and drawing. `Open` gives a window whose callback first notes the event through `Hear` and then
 * asks `owner`, which a test may replace to swallow events or destroy the window. The lists are
 * 200 by 120 with rows of 24, so five rows show and most of the numbers follow from that.
 */
#include "base/settings/options.h"
#include "device/cursor/cursor_glide.h"
#include "menu/support/menu_window_test.h"
#include "menu/window/window_list.h"
#include "platform/text/sjis.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using enum MenuCode;

class MenuWindow : public MenuWindowTest {
 protected:
  /// Active, with five rows of 24 showing.
  CMenuWindow& Open(int rows, uint32_t flags = 0, math::Point position = {100, 100}) {
    // `Hear` returns false, so `owner` gets the routine events too. It is looked up at each event,
    // so it can be swapped after the window is open.
    const auto callback = [this](CMenuWindow& w, const MenuEvent& event) { return Hear(event) || owner(w, event); };
    CMenuWindow& window = *CreateMenuWindow({position, {200, 120}, 24, flags, callback});
    AddRows(window, rows);
    window.Activate();
    player.run();
    heard.clear();
    return window;
  }

  MenuWindowCallback owner = [](CMenuWindow&, const MenuEvent&) { return false; };
};

// The colour tag takes no width: two narrow characters of 10 and two wide ones of 20 make 60,
// centred at (1024 - 60) / 2 = 482. Both wide characters have a second byte equal to "[" in Shift
// JIS, which must not be read as the start of a tag.
TEST_F(MenuWindow, FitsItsItemsAndStaysOnTheScreen) {
  CMenuWindow& window = *CreateMenuWindow({.row_height = 24});
  window.SetFont(DefaultMessageFont(20));
  window.AddItem({.text = "ab[ff0000]ゼー"_sjis});
  EXPECT_EQ(window.ListRect(), math::Rect::at({482, 276}, {60, 24}));
  window.AddItem({.text = "a\nb"});
  EXPECT_EQ(window.row_height, 56);

  window.size = {2000, 1000};
  window.Layout();
  EXPECT_EQ(window.OuterRect().origin(), math::Point{});
}

// A step of 5 from row 0 is held to row 2 and, as that is disabled, falls back to row 1. With
// wrapping, a step from row 1 passes row 2 and lands on row 0. With no row enabled the cursor
// stays put, even at -1.
TEST_F(MenuWindow, CursorSkipsDisabledRows) {
  const struct {
    std::initializer_list<int> disabled;
    uint32_t flags;
    int from, delta, to;
  } cases[] = {{{1}, 0, 0, 1, 2},
               {{}, 0, 2, 1, 2},
               {{2}, 0, 1, 1, 1},
               {{2}, 0, 0, 5, 1},
               {{2}, menu_flag::wrap, 1, 1, 0},
               {{}, menu_flag::wrap, 0, -1, 2},
               {{0, 1, 2}, 0, 1, 1, 1},
               {{0, 1, 2}, 0, -1, 1, -1},
               {{}, menu_flag::frozen, 0, 1, 0}};
  for (const auto& c : cases) {
    CMenuWindow& window = *CreateMenuWindow({.row_height = 24, .flags = c.flags});
    AddRows(window, 3, c.disabled);
    window.current = c.from;
    window.MoveCursor(c.delta);
    EXPECT_EQ(window.current, c.to) << &c - cases;
    EXPECT_EQ(window.scroll, 0) << &c - cases;
  }
}

// Fifteen frames end before the first repeat, while 24 add three moves, from 1 to 4. A page is
// five rows, so the cursor goes to 9 and a scroll of 120 shows rows 5 to 9.
TEST_F(MenuWindow, HeldKeysRepeatButConfirmDoesNot) {
  CMenuWindow& window = Open(30);
  Hold("Down", 15);
  EXPECT_EQ(window.current, 1);
  Hold("Down", 24);
  EXPECT_EQ(window.current, 4);
  player.tap("PageDown");
  EXPECT_EQ(window.scroll, 5 * 24);

  heard.clear();
  Hold("Return", 30);
  player.tap("Space");
  EXPECT_THAT(heard, ElementsAre(Heard{Confirm, 9}, Heard{Cancel, 9}));
}

// Return is still down when the window opens, so no key counts until it is up, not even Down.
TEST_F(MenuWindow, WaitsOutTheKeyThatOpenedIt) {
  player.down("Return");
  player.run();
  CMenuWindow& window = Open(3);
  player.tap("Down");
  EXPECT_EQ(window.current, 0);
  player.up("Return");
  player.run();
  player.tap("Down");
  EXPECT_EQ(window.current, 1);
}

// `Down` carries the row before the move and `CursorMoved` the row after it.
TEST_F(MenuWindow, FollowsThePad) {
  Open(3);
  player.tap_pad(gamepad_button::down);
  player.tap_pad(gamepad_button::y);
  player.tap_pad(gamepad_button::b);
  EXPECT_THAT(heard, ElementsAre(Heard{Down, 0}, Heard{CursorMoved, 1}, Heard{Confirm, 1}, Heard{Cancel, 1}));
}

// Two wheel notches move row and scroll by two, to 48. The click at y 225 is below the list, which
// ends at 220, and hits the down arrow.
TEST_F(MenuWindow, ScrollsByWheelArrowAndThumb) {
  CMenuWindow& window = Open(30);
  player.wheel(-2);
  player.run();
  EXPECT_EQ(std::pair(window.current, window.scroll), std::pair(2, 48));

  heard.clear();
  player.click({200, 225});
  EXPECT_THAT(heard, ElementsAre(Heard{DownArrow, 2}, Heard{Down, 2}, Heard{CursorMoved, 3}));

  player.move(window.scroll_parts.thumb.origin());
  player.button(mouse_button::left, true);
  player.run();
  // Far below the track, the thumb stops at the end: (30 - 5) * 24 = 600, with row 25 on top.
  player.move({305, 500});
  player.run();
  EXPECT_EQ(std::pair(window.current, window.scroll), std::pair(25, 600));

  // Returning true takes the event from the window, so the wheel no longer scrolls it.
  owner = [](CMenuWindow&, const MenuEvent& event) { return event.code == Wheel; };
  player.button(mouse_button::left, false);
  player.wheel(1);
  player.run();
  EXPECT_EQ(window.scroll, 600);
}

// With a modal window active, a click elsewhere reaches that window as a confirm with no row, -1.
// Once the flag is off, the same spot is row (130 - 100) / 24 = 1 of the first window.
TEST_F(MenuWindow, PointerMovesTheFocusUnlessAModalWindowHasIt) {
  CMenuWindow& first = Open(3);
  CMenuWindow& second = Open(3, menu_flag::modal, {500, 100});
  player.click({150, 130});
  EXPECT_THAT(heard, ElementsAre(Heard{Confirm, -1}));

  second.flags &= ~menu_flag::modal;
  player.click({151, 130});
  EXPECT_EQ(ActiveMenuWindow, &first);
  EXPECT_EQ(heard.back(), Heard(Confirm, 1));

  first.Destroy();
  EXPECT_EQ(ActiveMenuWindow, &second);
}

// The glide starts left of both windows and crosses the first on its way to the second. On arrival
// the target is cleared.
TEST_F(MenuWindow, TheGlideToTheFocusGivesItToNoWindowOnTheWay) {
  player.move({20, 130});
  const auto draw = player.frame;
  player.frame = [&](double step) {
    draw(step);
    GlideCursor(step);
  };
  const CMenuWindow& between = Open(3);
  CMenuWindow& focused = Open(3, 0, {600, 100});
  player.run(60);
  EXPECT_EQ(ActiveMenuWindow, &focused);
  EXPECT_EQ(between.current, 0);
  EXPECT_TRUE(focused.OuterRect().contains(player.host.input().pointer()));
  EXPECT_EQ(CursorTarget, no_cursor_target);

  // The player's own move still counts at once, glide or not.
  CursorTarget = {650, 115};
  player.move({150, 160});
  player.run();
  EXPECT_EQ(ActiveMenuWindow, &between);
  EXPECT_EQ(between.current, 2);
}

// After its destruction a window must send nothing more, so `Destroy` is the last event noted.
TEST_F(MenuWindow, MayBeDestroyedFromAnyEvent) {
  for (const MenuCode fatal : {Confirm, PointerOver, Down, Wheel, CursorMoved, BeforeDraw, DrawItem, Frame, Overlay}) {
    Open(30);
    owner = [&](CMenuWindow& window, const MenuEvent& event) {
      if (event.code == fatal) window.Destroy();
      return false;
    };
    // A new y in each round makes the pointer move again.
    player.move({150, 110 + static_cast<int>(fatal)});
    player.wheel(-1);
    player.tap("Down");
    player.tap("Return");
    ASSERT_THAT(MenuWindowList, IsEmpty()) << static_cast<int>(fatal);
    EXPECT_EQ(heard.back(), Heard(Destroy, 0));
    // Otherwise the next round's window would be destroyed while `Open` still uses it.
    owner = [](CMenuWindow&, const MenuEvent&) { return false; };
  }
}

// Half a second is 30 frames, so 25 are too few.
TEST_F(MenuWindow, ShowsHelpAfterHalfASecond) {
  Open(3).GetItem(1).help = "Help";
  const auto shows_help = [] { return CountPixels(CaptureScreen(), {100, 0, 300, 130}, balloon_colour) > 0; };
  player.tap("Down");
  player.run(25);
  EXPECT_FALSE(shows_help());
  player.run(5);
  EXPECT_TRUE(shows_help());
  BalloonEnable = 0;
  player.run();
  EXPECT_FALSE(shows_help());
}

// The later window's left border covers x 192 to 200, so the pixel at 195 tells which window is in
// front. The bounds are the two lists together with 8 of border on every side.
TEST_F(MenuWindow, ActiveWindowIsInFrontWithItsHighlight) {
  CMenuWindow& older = Open(1);
  Open(1, 0, {200, 150});
  EXPECT_TRUE(PixelIs(CaptureScreen(), {195, 200}, frame_colour));
  older.Activate();
  player.run();
  const platform::Image screen = CaptureScreen();
  EXPECT_TRUE(PixelIs(screen, {195, 200}, background_colour));
  EXPECT_TRUE(PixelIs(screen, {290, 110}, background_colour + 0xA0));
  EXPECT_EQ(DrawnBounds(screen), (math::Rect{92, 92, 408, 278}));
}

// Five rows fill 120, which leaves the sixth 19 or 20 pixels. Its text shows only at 20.
TEST_F(MenuWindow, RowLowerThanTheFontShowsNoText) {
  CMenuWindow& window = Open(6);
  for (const int height : {139, 140}) {
    window.size.height = height;
    window.Layout();
    player.run();
    EXPECT_EQ(CountPixels(CaptureScreen(), {100, 220, 180, 239}, argb::white, 40) > 0, height == 140);
  }
}

}  // namespace
