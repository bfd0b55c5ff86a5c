/*
 * Places the window buttons by hand and checks what is derived from their rectangles: the edge the
 * bar belongs to, the zone around it, the offset while it slides in and the point just off a
 * button. The rectangles are shared by the whole program, so the fixture clears them after each
 * test.
 */
#include "scenario/buttons/bar_layout.h"

#include <gtest/gtest.h>

#include "base/screen/screen.h"
#include "platform/math/measure.h"
#include "scenario/buttons/button_set.h"
#include "scenario/message/frame.h"

namespace {

/// Eight buttons of 40 by 20 pixels in a row or a column that begins at a corner, on a screen of 1024 by 576.
struct Bar : testing::Test {
  Bar() { MessageFrameLimits.button_split = 400; }
  ~Bar() override {
    // The test without buttons relies on this, whatever order the tests run in.
    for (const WindowButton button : all_window_buttons) ButtonOf(button).rect.reset();
  }

  static void Lay(math::Point corner, bool vertical) {
    for (size_t index = 0; index < all_window_buttons.size(); ++index) {
      const int along = static_cast<int>(index) * (vertical ? 20 : 40);
      const math::Point origin{corner.x + (vertical ? 0 : along), corner.y + (vertical ? along : 0)};
      ButtonOf(all_window_buttons[index]).rect = math::Rect::at(origin, {40, 20});
    }
  }
};

// Rectangles are left, top, right, bottom. The zone lies 16 pixels around the bar and along the
// whole screen edge: a row from 50 to 70 gives 34 to 86. Half slid in, a row 20 high is still 10
// short of its place. The point off a button lies 24 pixels from it, towards the middle of the
// screen: 70 + 24 is 94 below a top bar, 550 - 24 is 526 above a bottom one.
TEST_F(Bar, EveryEdgeHasItsHotZoneSlideAndWayOff) {
  const struct {
    math::Point corner;
    bool vertical;
    BarEdge edge;
    math::Rect hot_zone;
    math::Point half_slid, beside_first;
  } cases[] = {
      // Along the top: the zone reaches past the screen's edge, as the bar lies within 32 pixels of it.
      {{100, 10}, false, BarEdge::Top, {-16, -16, 1040, 46}, {0, -10}, {120, 54}},
      {{100, 50}, false, BarEdge::Top, {-16, 34, 1040, 86}, {0, -10}, {120, 94}},
      {{100, 550}, false, BarEdge::Bottom, {-16, 534, 1040, 592}, {0, 10}, {120, 526}},
      {{5, 100}, true, BarEdge::Left, {-16, -16, 61, 592}, {-20, 0}, {69, 110}},
      {{300, 100}, true, BarEdge::Left, {284, -16, 356, 592}, {-20, 0}, {364, 110}},
      {{980, 100}, true, BarEdge::Right, {964, -16, 1040, 592}, {20, 0}, {956, 110}},
  };
  for (const auto& c : cases) {
    Lay(c.corner, c.vertical);
    const math::Rect first = *ButtonOf(WindowButton::Skip).rect;
    EXPECT_EQ(GetButtonBarEdge(), c.edge) << &c - cases;
    EXPECT_EQ(GetButtonHotZone(), c.hot_zone) << &c - cases;
    EXPECT_EQ(ButtonBarSlideOffset(0.5), c.half_slid) << &c - cases;
    EXPECT_EQ(ButtonBarSlideOffset(1), (math::Point{})) << &c - cases;
    EXPECT_EQ(PointBesideButton(math::centre(first), first), c.beside_first) << &c - cases;
  }
}

// With no bar to name an edge, the button's own place decides the side: one at the bottom gets a
// point above it, 560 - 24, and one higher up a point below it, 110 + 24.
TEST_F(Bar, WithoutButtonsThereIsNoBar) {
  EXPECT_EQ(GetButtonBarEdge(), BarEdge::None);
  EXPECT_TRUE(GetButtonHotZone().empty());
  const math::Rect low{10, 560, 50, 570}, high{10, 100, 50, 110};
  EXPECT_EQ(PointBesideButton({30, 565}, low), (math::Point{30, 536}));
  EXPECT_EQ(PointBesideButton({30, 105}, high), (math::Point{30, 134}));
}

}  // namespace
