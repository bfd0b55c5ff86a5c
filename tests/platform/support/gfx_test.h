/*
 * Gives graphics tests a device that needs no window, along with helpers to draw to it and look at
 * the result. A test usually clears, sets up state, draws a quad or wall and compares pixel() with
 * SameColor. GoogleTest builds a new fixture for each test, so no device state passes from one to
 * the next.
 */
#pragma once

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

#include "platform/gfx/device.h"
#include "platform/gfx/headless_display.h"
#include "platform/image/argb.h"
#include "platform/image/image.h"

/// Compares ARGB colours, each channel with a tolerance: `EXPECT_TRUE(SameColor(pixel(3, 4), 0xFF800000));`
inline testing::AssertionResult SameColor(uint32_t actual, uint32_t expected, int tolerance = 1) {
  for (const auto channel : {argb::alpha, argb::red, argb::green, argb::blue}) {
    // Channels are compared one by one because a difference of 1 in red is 65,536 in the whole
    // number. With the default tolerance 0xFF7F0000 matches 0xFF800000.
    if (std::abs(channel(actual) - channel(expected)) > tolerance) {
      return testing::AssertionFailure() << fmt::format("{:08X} is not {:08X}", actual, expected);
    }
  }
  return testing::AssertionSuccess();
}

/// A bare device on a headless display, with a small black back buffer.
class GfxTest : public testing::Test {
 protected:
  static constexpr math::Size screen{16, 16};
  static constexpr math::Rect whole = math::Rect::at({}, screen);
  static constexpr uint32_t red = 0xFFFF0000, green = 0xFF00FF00, blue = 0xFF0000FF;

  static gfx::TexturePtr texture_of(math::Size size, std::vector<uint32_t> pixels) {
    auto texture = gfx::Texture::create({.size = size});
    texture->write({size, std::move(pixels)});
    return texture;
  }

  /// A strip that covers exactly these pixels and shows a whole texture.
  static std::array<gfx::ScreenVertex, 4> quad(const math::Rect& area, uint32_t color = argb::white, float z = 0) {
    // Pixel centres lie at whole coordinates, so edges are moved by half a pixel: an area from 4
    // to 8 runs from 3.5 to 7.5 and holds the centres 4 to 7.
    const float left = area.left - 0.5f, top = area.top - 0.5f, right = area.right - 0.5f, bottom = area.bottom - 0.5f;
    return {{{left, top, z, 1, color, 0, 0},
             {right, top, z, 1, color, 1, 0},
             {left, bottom, z, 1, color, 0, 1},
             {right, bottom, z, 1, color, 1, 1}}};
  }

  /// A strip that faces the eye and, under identity transforms, fills the viewport.
  static std::array<gfx::LitVertex, 4> wall(float z) {
    constexpr math::Vector3 normal{0, 0, -1};
    return {{{{-1, 1, z}, normal, 0, 0},
             {{1, 1, z}, normal, 1, 0},
             {{-1, -1, z}, normal, 0, 1},
             {{1, -1, z}, normal, 1, 1}}};
  }

  void draw(gfx::VertexView strip) {
    // A failed draw is reported but does not stop the test.
    EXPECT_EQ(device->draw(gfx::Primitive::TriangleStrip, strip), platform::Result::Ok);
  }
  void clear(uint32_t color = argb::black) { device->clear({.color = color, .depth = 1.0f, .stencil = 0}); }
  // Reads the device's current target back on each call; the default is the middle of the screen.
  uint32_t pixel(int x = 8, int y = 8) { return device->target()->read().at(x, y); }

  // The order of these members matters: the device is created on the display and must be destroyed
  // before it, and state refers into the device.
  std::unique_ptr<gfx::HeadlessDisplay> display = gfx::HeadlessDisplay::create(screen);
  std::unique_ptr<gfx::Device> device = gfx::Device::create(*display, {.size = screen});
  gfx::State& state = device->state();
};
