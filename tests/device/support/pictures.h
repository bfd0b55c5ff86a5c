#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>

#include "platform/data/bytes.h"
#include "platform/image/image.h"
#include "platform/math/rect.h"

// Checks on pictures: `EXPECT_TRUE(PixelIs(screen.capture(), {4, 4}, 0xFFFF0000));`
// A tolerance applies to each channel, alpha included.

testing::AssertionResult PixelIs(const platform::Image& picture, math::Point point, uint32_t colour, int tolerance = 2);

/// Every pixel of the region has the colour.
testing::AssertionResult RegionIs(const platform::Image& picture, const math::Rect& region, uint32_t colour,
                                  int tolerance = 2);

/// At least one pixel of the region has the colour.
testing::AssertionResult RegionHas(const platform::Image& picture, const math::Rect& region, uint32_t colour,
                                   int tolerance = 2);

testing::AssertionResult SamePicture(const platform::Image& actual, const platform::Image& expected, int tolerance = 0);

int CountPixels(const platform::Image& picture, const math::Rect& region, uint32_t colour, int tolerance = 2);

/// The smallest rectangle around all that differs from the background; all zero when nothing does.
math::Rect DrawnBounds(const platform::Image& picture, uint32_t background = 0xFF000000, int tolerance = 2);

/// The picture as a PNG file with alpha.
platform::Bytes PngFile(const platform::Image& picture);

/// Writes `name`.png into the folder that the environment variable VANTORIA_SHOTS names, if it is set.
void SaveShot(const platform::Image& picture, std::string_view name);
