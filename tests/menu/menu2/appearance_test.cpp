/*
 * Draws single appearances on a cleared screen, without a window around them, and compares
 * rectangles and pixels with worked values. Shot does the drawing, so each picture shows one
 * appearance in its present state, and changes of scale, opacity or state appear in the next shot.
 */
#include <numbers>

#include "menu/frame/draw_scope.h"
#include "menu/menu2/appearance/cursor.h"
#include "menu/menu2/appearance/frame.h"
#include "menu/menu2/appearance/scroll_bar.h"
#include "menu/support/widget_test.h"

namespace menu2 {
namespace {

class Appearances : public WidgetTest {
 protected:
  // The ground is cleared before the draw state is set, and the scope lasts until the picture has
  // been captured.
  static platform::Image Shot(CAppearance& appearance, const DrawParams& params, uint32_t ground = argb::black) {
    ClearScreen(ground);
    const DrawStateScope scope(false);
    appearance.DrawPrepared(params);
    return CaptureScreen();
  }
};

TEST_F(Appearances, AFrameSurroundsItsInnerArea) {
  CStandardFrameAppearance frame({100, 50});
  EXPECT_EQ(frame.GetOuterRect({.x = 20, .y = 20}), (math::RectF{13, 13, 128, 78}));
  const platform::Image plain = Shot(frame, {.x = 20, .y = 20});
  EXPECT_TRUE(RegionIs(plain, {20, 20, 120, 70}, background_colour));
  // The outer area is 115 by 65 and the inner 100 by 50, so just the ring between them has the
  // frame's colour.
  EXPECT_EQ(CountPixels(plain, {0, 0, 200, 200}, frame_colour), 115 * 65 - 100 * 50);

  frame.SetScale(2);
  frame.SetOpacity(0.5f);
  // Without a background image the inside must show the black ground, while the half opaque border
  // blends with it.
  frame.SetImage(StandardImage::Background, nullptr);
  const platform::Image changed = Shot(frame, {.x = 20, .y = 20});
  EXPECT_EQ(DrawnBounds(changed), (math::Rect{5, 5, 136, 86}));
  EXPECT_TRUE(PixelIs(changed, {130, 40}, 0xFF604000));
  EXPECT_TRUE(PixelIs(changed, {60, 40}, argb::black));
}

TEST_F(Appearances, AHorizontalBarIsDrawnWhereItsThumbIs) {
  CStandardScrollBarAppearance bar(Orientation::Horizontal, 100);
  bar.SetRange1000();
  bar.SetThumbRatio(0.2f);
  bar.SetPosition(500);
  const DrawParams at{.x = 50, .y = 30};
  // The bar covers 116 pixels from 42. The thumb is 0.2 × 100 + 16 = 36 long and has 80 left to
  // travel; position 500 of 1000 puts it 40 along, at 82.
  EXPECT_EQ(bar.GetRect(ScrollBarPart::BeforeThumb, at), (math::RectF{42, 22, 82, 38}));
  EXPECT_EQ(bar.GetRect(ScrollBarPart::Thumb, at), (math::RectF{82, 22, 118, 38}));
  EXPECT_EQ(bar.GetRect(ScrollBarPart::AfterThumb, at), (math::RectF{118, 22, 158, 38}));
  EXPECT_EQ(DrawnBounds(Shot(bar, at)), (math::Rect{82, 23, 118, 38}));
}

TEST_F(Appearances, TheCursorAddsBlueThatPulses) {
  CStandardCursorAppearance cursor({10, 10});
  // The cursor adds 0xA0 to the blue of the ground, 0x10, and leaves red alone. A sixth of pi
  // later it adds half as much, 0x50, and without the focus nothing.
  EXPECT_TRUE(RegionIs(Shot(cursor, {}, 0xFF400010), {0, 0, 10, 10}, 0xFF4000B0));
  GetAdvancables().AdvanceAll(std::numbers::pi / 6);
  EXPECT_TRUE(PixelIs(Shot(cursor, {}), {5, 5}, 0xFF000050));
  cursor.state = DrawState::Unfocused;
  EXPECT_TRUE(PixelIs(Shot(cursor, {}), {5, 5}, argb::black));
}

}  // namespace
}  // namespace menu2
