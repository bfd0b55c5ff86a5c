/*
 * Checks, from tables of cases, how rectangles are put on whole pixels and how much of a gauge is
 * filled.
 */
#include <gtest/gtest.h>

#include "world/shape/gauge.h"
#include "world/shape/rect.h"

namespace velmo::shape {
namespace {

TEST(ShapeGeometry, CornersAreRoundedAsTheModeAndTheViewSay) {
  // Halves go upwards, also below zero: 0.25 + 10.25 = 10.5 gives 11, and 0.25 - 10.75 = -10.5
  // gives -10. The pixel-exact mode rounds at an offset of 10 but not at 10.5 or at a scale of
  // 1.5.
  const struct {
    round_t round;
    graphic::view_t view;
    float left;
  } cases[] = {
      {round_t::always, {.x = 10.25}, 11},
      {round_t::always, {.x = -10.75}, -10},
      {round_t::never, {.x = 10}, 10.25},
      {round_t::when_pixel_exact, {.x = 10}, 10},
      {round_t::when_pixel_exact, {.x = 10.5}, 10.75},
      {round_t::when_pixel_exact, {.sx = 1.5}, 0.375},
  };
  for (const auto& c : cases) EXPECT_EQ(to_screen({0.25, 0, 4, 4}, c.view, c.round).left, c.left) << c.view.x;
}

TEST(ShapeGeometry, AGaugeLooksEmptyOrFullOnlyAtItsLimits) {
  // Upright gauges keep a pixel at either end: 0.001 fills from 99 and 99.999 from 1. Sideways,
  // 0.1 of 10 across 6 is 0.06 and rounds to nothing.
  const struct {
    dir_t direction;
    limitted_value_t level;
    math::RectF filled;
  } cases[] = {
      {dir_t::up, {0, 0, 100}, {0, 100, 6, 100}},    {dir_t::up, {100, 0, 100}, {0, 0, 6, 100}},
      {dir_t::up, {0.001, 0, 100}, {0, 99, 6, 100}}, {dir_t::up, {99.999, 0, 100}, {0, 1, 6, 100}},
      {dir_t::down, {15, 10, 20}, {0, 0, 6, 50}},    {dir_t::right, {5, 0, 10}, {0, 0, 3, 100}},
      {dir_t::right, {0.1, 0, 10}, {0, 0, 0, 100}},  {dir_t::right, {50, 0, 10}, {0, 0, 6, 100}},
      {dir_t::left, {1, 0, 3}, {4, 0, 6, 100}},      {dir_t::left, {0, 0, 0}, {6, 0, 6, 100}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(to_screen(filled_part({0, 0, 6, 100}, c.direction, c.level), {}, round_t::always), c.filled)
        << c.level.value << " of " << c.level.upper;
  }
}

}  // namespace
}  // namespace velmo::shape
