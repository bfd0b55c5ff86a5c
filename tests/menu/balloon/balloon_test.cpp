#include "menu/balloon/balloon.h"

#include "device/support/pictures.h"
#include "menu/support/menu_window_test.h"

namespace {

using Balloon = MenuWindowTest;

TEST_F(Balloon, LiesAboveItsAnchorUnlessThereIsNoRoom) {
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
  balloon->SetPosition({1024, 100});
  player.run();
  EXPECT_EQ(DrawnBounds(CaptureScreen()), math::Rect::at({952, 74}, {72, 52}));
  EXPECT_EQ(balloon->rect.left, 988);
}

TEST_F(Balloon, AFixedBoxDrawsALineTooWideForItSmaller) {
  constexpr int32_t tile = 16;
  const math::Rect box = math::Rect::at({100, 100}, {300, 60});
  const auto reddish = [](const platform::Image& screen, int32_t left, int32_t right) {
    int32_t count = 0;
    for (int32_t y = 100; y < 160; ++y) {
      for (int32_t x = left; x < right; ++x) count += (screen.at(x, y) & 0xFFFFFF) == 0xFF0000;
    }
    return count;
  };
  for (const bool fit : {false, true}) {
    const auto balloon = CBalloon::Create({}, "\n ", InitLogFont(FontFamily::Meiryo, {.height = 20}));
    balloon->no_tail = balloon->multi_line = true;
    balloon->fit_lines = fit;
    balloon->rect = box;
    balloon->SetText("Short\n[ff0000]A line that is much too wide for its box");
    player.run();
    const platform::Image screen = CaptureScreen();
    // Red beyond the frame, or red inside it up to its last tile.
    EXPECT_EQ(reddish(screen, box.right, 1024) > 0, !fit) << fit;
    EXPECT_GT(reddish(screen, box.right - tile - 24, box.right - tile), 0) << fit;
    EXPECT_EQ(reddish(screen, box.right - tile, box.right) == 0, fit) << fit;
    if (fit) SaveShot(screen, "balloon-fitted-line");
    balloon->Destroy();
  }
}

TEST_F(Balloon, IsDrawnOnceAFrameAndReportsItsEnd) {
  std::vector<BalloonEvent> events;
  auto balloon = CBalloon::Create({300, 300}, "a");
  balloon->callback = [&](CBalloon&, BalloonEvent event, math::Point) {
    events.push_back(event);
    return false;
  };
  balloon->Draw();
  CBalloon::DrawAll();
  balloon->Destroy();
  balloon.reset();
  EXPECT_THAT(events, testing::ElementsAre(BalloonEvent::BeforeDraw, BalloonEvent::AfterDraw, BalloonEvent::Destroyed));
}

}  // namespace
