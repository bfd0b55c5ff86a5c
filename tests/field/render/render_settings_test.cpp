/*
 * Checks the arithmetic behind the field renderer's target sizes, texture reduction, material
 * scrolling and animated textures. Each test walks a table of inputs and expected results and
 * prints inputs of the row that fails, so a new case is a new row. The functions are called with
 * plain numbers, without a device or a game folder.
 */
#include <gmock/gmock.h>

#include <limits>

#include "field/render/material_drawing.h"
#include "field/render/render_targets.h"

namespace {

TEST(FieldTargetSizes, FollowTheScreenAndTheSettings) {
  // The base is the width raised to a power of two: 200 gives 256 and 1920 gives 2048. A reduction
  // of 1 halves the other four targets but not the base; reflection level 2 doubles reflect and
  // under alone.
  const struct {
    int width, height, reflect_level, reduce;
    uint32_t base, reflect, under, glare, shadow;
  } cases[] = {{1024, 576, 1, 0, 1024, 256, 512, 128, 1024},
               {1024, 576, 1, 1, 1024, 128, 256, 64, 512},
               {1024, 576, 2, 0, 1024, 512, 1024, 128, 1024},
               {200, 150, 1, 0, 256, 64, 128, 32, 256},
               {1920, 1080, 1, 0, 2048, 512, 1024, 256, 2048}};
  for (const auto& c : cases) {
    const SFieldTargetSizes sizes = FieldTargetSizes(c.width, c.height, c.reflect_level, c.reduce);
    EXPECT_EQ(sizes.base, c.base) << c.width;
    EXPECT_EQ(sizes.reflect, c.reflect) << c.width << " " << c.reduce;
    EXPECT_EQ(sizes.under, c.under) << c.width << " " << c.reduce;
    EXPECT_EQ(sizes.glare, c.glare) << c.width << " " << c.reduce;
    EXPECT_EQ(sizes.shadow, c.shadow) << c.width << " " << c.reduce;
  }
}

TEST(FieldTargetSizes, ReadTheReductionAsZeroToEight) {
  // The divisor is two to the power of the reduction, which is clamped first: -5 counts as 0, and
  // 9 or more as 8.
  const struct {
    int32_t reduce;
    uint32_t divisor;
  } cases[] = {{-5, 1}, {0, 1}, {2, 4}, {8, 256}, {9, 256}, {40, 256}, {std::numeric_limits<int32_t>::max(), 256}};
  for (const auto& c : cases) {
    EXPECT_EQ(FieldTextureDivisor(c.reduce), c.divisor) << c.reduce;
    EXPECT_EQ(FieldTargetSizes(1024, 576, 1, c.reduce).divisor, c.divisor) << c.reduce;
  }
}

TEST(TextureScroll, RunsOnOrSwingsOverItsPeriod) {
  // With a period, the offset swings as u * cos(2 pi * time / period), so 0.5 becomes -0.5 after 2
  // of 4 seconds. A period of 0 runs on at u per second and keeps the fraction: 0.25 * 5.5 = 1.375
  // gives 0.375.
  const struct {
    float u, period;
    double time;
    float offset;
  } cases[] = {{0.5f, 4, 0, 0.5f},   {0.5f, 4, 1, 0},  {0.5f, 4, 2, -0.5f},    {0.5f, 4, 3, 0},
               {0.25f, 0, 1, 0.25f}, {0.25f, 0, 4, 0}, {0.25f, 0, 5.5, 0.375f}};
  for (const auto& c : cases) {
    SCommonMaterialExtend scroll;
    scroll.scrollU = c.u;
    scroll.scrollPeriod = c.period;
    EXPECT_NEAR(ScrollOffset(scroll, c.time).x, c.offset, 1e-6) << c.period << " " << c.time;
  }
  // The layer above is shrunk and turned as well as moved.
  const math::Matrix over = MakeScrollMatrix(1, {0.25f, 0.5f}, false);
  EXPECT_NEAR(over.m[0][0], 0.6f * std::cos(0.0628319f), 1e-6);
  EXPECT_FLOAT_EQ(over.m[2][0], 0.25f);
  EXPECT_EQ(MakeScrollMatrix(0, {0.25f, 0.5f}, false).m[0][0], 1);
}

TEST(AnimeFrames, StepThroughThePeriodAndStandStillWithoutOne) {
  // Four frames share 2 seconds, half a second each: 7.6 wraps to 1.6, which falls in frame 3.
  const struct {
    size_t frames;
    double time;
    float period;
    size_t frame;
  } cases[] = {{4, 0.49, 2, 0}, {4, 0.5, 2, 1}, {4, 0.99, 2, 1}, {4, 2, 2, 0}, {4, 7.6, 2, 3}, {4, 3, 0, 0}};
  for (const auto& c : cases) EXPECT_EQ(AnimeFrameAt(c.frames, c.time, c.period), c.frame) << c.time;
}

}  // namespace
