/*
 * Creates balloons at fixed anchors and compares their rectangles with the pixels drawn, then
 * follows the events of one balloon from drawing to its end.
 */
#include "menu/balloon/balloon.h"

#include "device/support/pictures.h"
#include "menu/support/menu_window_test.h"

namespace {

using Balloon = MenuWindowTest;

TEST_F(Balloon, LiesAboveItsAnchorUnlessThereIsNoRoom) {
  // Centred on x 300, a width of 72 starts at 264. The bottom, 284, leaves 16 pixels for the tail
  // down to the anchor.
  const auto balloon = CBalloon::Create({300, 300}, "ab/[ff0000]cdef[]", DefaultMessageFont(20));
  EXPECT_EQ(balloon->rect, math::Rect::at({264, 204}, {72, 80}));
  player.run();
  EXPECT_EQ(DrawnBounds(CaptureScreen()), (math::Rect{264, 204, 336, 300}));

  balloon->SetPosition({300, 10});
  player.run();
  EXPECT_EQ(DrawnBounds(CaptureScreen()), (math::Rect{264, 17, 336, 114}));
}

TEST_F(Balloon, IsDrawnInsideTheScreenWithoutMoving) {
  const auto balloon = CBalloon::CreatePlain({40, 20});
  balloon->flags = balloon_flag::centred;
  balloon->no_tail = true;
  // The rectangle stays centred on 1024, from 988, while the drawing shifts left by 36 to end at
  // the screen's edge.
  balloon->SetPosition({1024, 100});
  player.run();
  EXPECT_EQ(DrawnBounds(CaptureScreen()), math::Rect::at({952, 74}, {72, 52}));
  EXPECT_EQ(balloon->rect.left, 988);
}

TEST_F(Balloon, IsDrawnOnceAFrameAndReportsItsEnd) {
  std::vector<BalloonEvent> events;
  auto balloon = CBalloon::Create({300, 300}, "a");
  balloon->callback = [&](CBalloon&, BalloonEvent event, math::Point) {
    events.push_back(event);
    return false;
  };
  balloon->Draw();
  // The balloon was already drawn in this frame, so this must add no second pair of draw events.
  CBalloon::DrawAll();
  balloon->Destroy();
  balloon.reset();
  EXPECT_THAT(events, testing::ElementsAre(BalloonEvent::BeforeDraw, BalloonEvent::AfterDraw, BalloonEvent::Destroyed));
}

}  // namespace
