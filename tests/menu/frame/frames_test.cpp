/*
 * Checks where menu windows get their border sizes and images. Metrics come from a data file that
 * is read once and kept until it is reset, while standard images live as long as someone holds
 * them.
 */
#include "base/files/resource_path.h"
#include "menu/frame/metrics.h"
#include "menu/frame/standard_images.h"
#include "menu/frame/window_frames.h"
#include "menu/support/menu_window_test.h"
#include "platform/data/byte_writer.h"

namespace {

using MenuFrames = MenuWindowTest;

TEST_F(MenuFrames, BordersComeFromTheMetricsOrElseTheImages) {
  // Half of this image's width, rounded down, gives both side borders: 17 / 2 = 8. Half of the
  // other's height gives the bottom: 30 / 2 = 15. The top has none.
  WritePicture("bmp\\odd1.png", platform::Image({17, 4}, frame_colour));
  WritePicture("bmp\\odd3.png", platform::Image({40, 30}, frame_colour));
  const auto frames = MenuWindowFrames::Load(GetResourcePath(ResourceKey::Picture, "odd.png"));
  EXPECT_EQ(frames.Borders({}), (MenuBorders{{8, 0}, {8, 15}}));

  MenuFrameMetrics metrics;
  metrics.borderWidth = 5;
  metrics.borderHeight = 6;
  EXPECT_EQ(frames.Borders(metrics), (MenuBorders{{5, 0}, {5, 6}}));
}

TEST_F(MenuFrames, MetricsOfAnotherSizeCountAsZeros) {
  // One byte more than the 64 expected. Both readers fall back to zeros, but the first does so
  // silently and the second logs the sizes.
  folder.write("data\\mainFrame.dat", std::string(65, '\1'));
  EXPECT_EQ(GetMenuWindowMetrics().borderWidth, 0);
  EXPECT_THAT(folder.log(), testing::Not(testing::HasSubstr("mainFrame")));
  EXPECT_EQ(menu2::GetFrameMetrics().borderWidth, 0);
  EXPECT_THAT(folder.log(), testing::HasSubstr("error: mainFrame size error. 64 != 65"));
}

TEST_F(MenuFrames, MetricsAreReadOnceForEachGame) {
  const auto write_border_width = [this](int32_t width) {
    MenuFrameMetrics metrics;
    metrics.borderWidth = width;
    folder.write("data\\mainFrame.dat", platform::ByteWriter().write(metrics).bytes());
  };
  write_border_width(3);
  EXPECT_EQ(menu2::GetFrameMetrics().borderWidth, 3);
  // The file now says 4, but the kept 3 must be returned until the reset.
  write_border_width(4);
  EXPECT_EQ(menu2::GetFrameMetrics().borderWidth, 3);
  menu2::ResetFrameMetrics();  // As the game's end does.
  EXPECT_EQ(menu2::GetFrameMetrics().borderWidth, 4);
}

TEST_F(MenuFrames, StandardImagesAreSharedAtFullSizeWhileTheyAreHeld) {
  // Drops the default frames, which could otherwise hold the images and keep the last check from
  // seeing them go.
  MenuWindowDefaultFrames = {};
  // The image must ignore this divisor and still be 16 by 16, and loading it must leave the
  // divisor at 2.
  TextureSizeDivisor = 2;
  auto image = menu2::GetStandardFrameImage(menu2::StandardImage::Corners);
  EXPECT_EQ(image, menu2::GetStandardFrameImage(menu2::StandardImage::Corners));
  EXPECT_EQ(image->ImageSize(), (math::Size{16, 16}));
  EXPECT_EQ(TextureSizeDivisor, 2);
  image.reset();
  EXPECT_FALSE(D3DTexture::Find(GetResourcePath(ResourceKey::Picture, "frame3")));
}

}  // namespace
