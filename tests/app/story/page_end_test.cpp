/*
 * Looks for the glyph that marks a waiting page by searching the screen around the slot's end
 * point. Begin sets the speed of the text, which decides whether the page is already waiting when
 * the search is made.
 */
#include <fmt/format.h>

#include <set>

#include "app/support/tale_test.h"
#include "device/support/pictures.h"
#include "scenario/message/metrics.h"
#include "scenario/message/slot.h"

namespace {

/// The story asks for the glyph in place of the page-end sprite.
class PageEnd : public TaleTest {
 protected:
  void Begin(double seconds_per_glyph) {
    WriteTale(
        fmt::format("function labels.top() _SetEnterCursor(true, false, true) _SetTextDrawTime({}) "
                    "while true do narrate 'Words to read.' end end",
                    seconds_per_glyph));
    Play("wait 30");
  }

  /// The top of the white glyph at the window's end point, if it shows.
  std::optional<int> GlyphTop() {
    const math::Point end = CurrentSlot().points.indicator;
    const int size = MessageLineHeight();
    const platform::Image screen = game.picture();
    // Rows are searched from the top down, so the first white pixel found gives the glyph's top
    // edge.
    for (int y = end.y - size - 2; y < end.y + size; ++y) {
      for (int x = end.x - size / 2; x < end.x + size / 2; ++x) {
        if (PixelIs(screen, {x, y}, argb::white, 8)) return y;
      }
    }
    return std::nullopt;
  }
};

TEST_F(PageEnd, AWaitingPageIsMarkedByAGlyphThatBobs) {
  Begin(0);
  std::set<int> tops;
  // Sixty frames are one second. The glyph must show in each, at three heights or more, within 4
  // pixels.
  for (int frame = 0; frame < 60; ++frame) {
    Play("wait 1");
    const std::optional<int> top = GlyphTop();
    ASSERT_TRUE(top) << frame;
    tops.insert(*top);
  }
  SaveShot(game.picture(), "page-end-glyph");
  EXPECT_GE(tops.size(), 3u);
  EXPECT_LE(*tops.rbegin() - *tops.begin(), 4);
}

TEST_F(PageEnd, NoGlyphShowsWhileTheTextIsStillComing) {
  // Fourteen characters at 0.2 seconds take 2.8 seconds, or 168 frames: unfinished after 30,
  // finished after 270.
  Begin(0.2);
  EXPECT_FALSE(GlyphTop());
  Play("wait 240");
  ASSERT_TRUE(GlyphTop());
  Play("key Return\nwait 2");
  EXPECT_FALSE(GlyphTop()) << "the next page";
}

}  // namespace
