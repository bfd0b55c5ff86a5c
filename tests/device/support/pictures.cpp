/*
 * Turns pictures into test results. The region and picture checks run through Compare, which names
 * the first pixel that is off, while RegionHas and CountPixels only count matches. Alike decides
 * for all of them, and for DrawnBounds, whether two colours are the same. PngFile and SaveShot
 * turn a picture into a file, in memory or on disk.
 */
#include "device/support/pictures.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/image/argb.h"
#include "platform/image/image_file.h"

using platform::Image;
using testing::AssertionFailure;
using testing::AssertionResult;
using testing::AssertionSuccess;

namespace {

// The channels are compared one by one: at a tolerance of 2, 0xFF102030 matches 0xFF122030 but not
// 0xFF132030.
bool Alike(uint32_t a, uint32_t b, int tolerance) {
  return std::ranges::all_of(std::array{argb::alpha, argb::red, argb::green, argb::blue},
                             [&](auto channel) { return std::abs(channel(a) - channel(b)) <= tolerance; });
}

/// Compares each pixel of a region with `expected(x, y)`.
template <class Expected>
AssertionResult Compare(const Image& picture, const math::Rect& region, int tolerance, Expected expected) {
  // An empty region would pass without a single look, so it fails. The second condition keeps `at`
  // inside the picture.
  if (region.empty() || intersection(region, picture.bounds()) != region) {
    return AssertionFailure() << "the region is empty or leaves the picture";
  }
  for (int y = region.top; y < region.bottom; ++y) {
    for (int x = region.left; x < region.right; ++x) {
      if (Alike(picture.at(x, y), expected(x, y), tolerance)) continue;
      return AssertionFailure() << fmt::format("({}, {}) is {:08X}, not {:08X}", x, y, picture.at(x, y),
                                               expected(x, y));
    }
  }
  return AssertionSuccess();
}

}  // namespace

AssertionResult PixelIs(const Image& picture, math::Point point, uint32_t colour, int tolerance) {
  // As a region of one pixel, a point outside the picture is a failure and not a stray read.
  return RegionIs(picture, math::Rect::at(point, {1, 1}), colour, tolerance);
}

AssertionResult RegionIs(const Image& picture, const math::Rect& region, uint32_t colour, int tolerance) {
  return Compare(picture, region, tolerance, [colour](int, int) { return colour; });
}

AssertionResult RegionHas(const Image& picture, const math::Rect& region, uint32_t colour, int tolerance) {
  // CountPixels clips the region, so one that lies partly outside is searched where it overlaps
  // the picture.
  if (CountPixels(picture, region, colour, tolerance) > 0) return AssertionSuccess();
  return AssertionFailure() << fmt::format("no pixel is {:08X}", colour);
}

AssertionResult SamePicture(const Image& actual, const Image& expected, int tolerance) {
  // Must come first, as the comparison reads `expected` at coordinates of `actual`.
  if (actual.size() != expected.size()) {
    return AssertionFailure() << fmt::format("{}x{} is not {}x{}", actual.width(), actual.height(), expected.width(),
                                             expected.height());
  }
  return Compare(actual, actual.bounds(), tolerance, [&](int x, int y) { return expected.at(x, y); });
}

int CountPixels(const Image& picture, const math::Rect& region, uint32_t colour, int tolerance) {
  const Image part = picture.cropped(intersection(region, picture.bounds()));
  return static_cast<int>(
      std::ranges::count_if(part.pixels(), [&](uint32_t pixel) { return Alike(pixel, colour, tolerance); }));
}

math::Rect DrawnBounds(const Image& picture, uint32_t background, int tolerance) {
  // Starts inside out, so that the first differing pixel sets all four sides: a lone one at (3, 5)
  // gives {3, 5, 4, 6}.
  math::Rect bounds{picture.width(), picture.height(), 0, 0};
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      if (Alike(picture.at(x, y), background, tolerance)) continue;
      // Right and bottom are exclusive. Rows come in rising order, so the bottom needs no maximum.
      bounds = {std::min(bounds.left, x), std::min(bounds.top, y), std::max(bounds.right, x + 1), y + 1};
    }
  }
  // With nothing found the bounds are still inside out, and become zeros.
  return bounds.empty() ? math::Rect{} : bounds;
}

platform::Bytes PngFile(const Image& picture) {
  return encode_image(picture, platform::ImageFileFormat::Png, platform::ImageChannels::Argb).value();
}

void SaveShot(const Image& picture, std::string_view name) {
  const char* folder = std::getenv("VANTORIA_SHOTS");
  if (!folder || !*folder) return;
  std::filesystem::create_directories(folder);
  std::ofstream(std::filesystem::path(folder) / fmt::format("{}.png", name), std::ios::binary)
      << platform::as_text(PngFile(picture));
}
