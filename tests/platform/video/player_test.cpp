#include "platform/video/player.h"

#include <gtest/gtest.h>

TEST(FitPicture, KeepsTheShapeAndCentres) {
  EXPECT_EQ(video::fit_picture({640, 480}, {1280, 720}), math::Rect::at({160, 0}, {960, 720}));
  EXPECT_EQ(video::fit_picture({1280, 720}, {1024, 768}), math::Rect::at({0, 96}, {1024, 576}));
  EXPECT_EQ(video::fit_picture({320, 180}, {1024, 576}), math::Rect::at({0, 0}, {1024, 576}));
}
