#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string_view>

#include "base/object/ref.h"
#include "base/support/game_folder.h"
#include "device/graphics/application.h"
#include "device/graphics/resources/texture.h"
#include "device/support/pictures.h"
#include "platform/gfx/headless_display.h"
#include "platform/image/argb.h"
#include "platform/image/image.h"
#include "platform/math/rect.h"

/// `D3DApp` with a device that needs no window, and the screen size to match. The back buffer starts black.
class HeadlessGraphics {
 public:
  explicit HeadlessGraphics(math::Size size, gfx::Format depth_format = gfx::Format::D24S8);
  ~HeadlessGraphics();

  gfx::HeadlessDisplay& display() { return *display_; }

 private:
  std::unique_ptr<gfx::HeadlessDisplay> display_;
};

/// The back buffer as it is now.
platform::Image CaptureScreen();

/// Clears colour, depth and stencil.
void ClearScreen(uint32_t colour = argb::black);

/// Loses the device and resets it.
platform::Result LoseAndResetDevice();

/// An unshared texture that holds the picture.
Ref<D3DTexture> TextureOf(const platform::Image& picture);

/// The fixture of picture tests: an empty game folder and a device in its default state.
///
///     struct Gauge : GraphicsTest {
///       Gauge() : GraphicsTest({128, 32}) { WritePicture("bmp\\gauge.png", platform::Image({8, 8}, red)); }
///     };
///     TEST_F(Gauge, FillsFromTheLeft) {
///       const velmo::graphic::flat_state_t flat;
///       ...draw...
///       EXPECT_TRUE(RegionIs(CaptureScreen(), {0, 0, 64, 32}, red));
///       SaveShot(CaptureScreen(), "gauge");
///     }
class GraphicsTest : public testing::Test {
 protected:
  explicit GraphicsTest(math::Size size = {VirtualScreenWidth, VirtualScreenHeight}) : graphics(size) {}

  void WritePicture(std::string_view game_path, const platform::Image& picture) const {
    folder.write(game_path, PngFile(picture));
  }

  GameFolder folder;
  HeadlessGraphics graphics;
};
