/*
 * Checks resizing, mip chains, colour keys, cropping and pasting on images so small that each
 * expected pixel can be worked out by hand.
 */
#include "platform/image/image_filters.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(ImageFilters, ResizesByEachFilter) {
  const struct {
    ImageFilter filter;
    std::vector<uint32_t> from, to;
  } cases[] = {
      {ImageFilter::None, {10, 20}, {10, 20, 0}},
      {ImageFilter::None, {10, 20}, {10}},
      {ImageFilter::Point, {10, 20}, {10, 10, 20, 20}},
      {ImageFilter::Linear, {0, 100}, {0, 25, 75, 100}},
      {ImageFilter::Linear, {0, 0, 0, 200}, {50}},
      {ImageFilter::Linear, {30, 60, 90}, {40, 80}},
      {ImageFilter::Linear, {0xFF000000, 0x01FE0000}, {0x807F0000}},
  };
  // Each case runs as a row and as a column, so both axes must agree. Enlarging samples between
  // pixel centres: 0 and 100 give 25 a quarter of the way. Shrinking averages the area covered:
  // (30 + 60 / 2) / 1.5 = 40.
  for (const auto& c : cases) {
    const int32_t from = static_cast<int32_t>(c.from.size()), to = static_cast<int32_t>(c.to.size());
    EXPECT_EQ(resized(Image({from, 1}, c.from), {to, 1}, c.filter), Image({to, 1}, c.to));
    EXPECT_EQ(resized(Image({1, from}, c.from), {1, to}, c.filter), Image({1, to}, c.to));
  }
}

TEST(ImageFilters, MipChainHalvesDownToOnePixel) {
  const Image image({4, 2}, {0, 0, 40, 40, 0, 0, 120, 120});
  // Zero levels asks for the whole chain, and 9 stops at the three that exist.
  EXPECT_EQ(mip_chain(image, 0), (std::vector{image, Image({2, 1}, {0, 80}), Image({1, 1}, 40)}));
  EXPECT_EQ(mip_chain(image, 2).size(), 2);
  EXPECT_EQ(mip_chain(image, 9).size(), 3);
}

TEST(ImageFilters, ColourKeyMustMatchAlphaToo) {
  Image image({2, 1}, {0xFFFF00FF, 0x80FF00FF});
  apply_colour_key(image, 0xFFFF00FF);
  EXPECT_EQ(image, Image({2, 1}, {0, 0x80FF00FF}));
}

TEST(Image, CropsAndPastesAcrossItsEdges) {
  Image image({2, 2}, {1, 2, 3, 4});
  EXPECT_EQ(image.cropped({1, -1, 3, 1}), Image({2, 2}, {0, 0, 2, 0}));
  image.paste(Image({2, 2}, {5, 6, 7, 8}), {-1, 1});
  // Adding the width to this x would overflow 32 bits; the paste must leave the image alone.
  image.paste(Image({2, 2}, 9), {std::numeric_limits<int32_t>::max(), 0});
  EXPECT_EQ(image, Image({2, 2}, {1, 2, 6, 4}));
}

}  // namespace
}  // namespace platform
