#include <gtest/gtest.h>

#include "battle/devtools/map_viewer.h"

namespace {

TEST(GeometryColours, AreTheTerrainTypesInTheColourModel) {
  // Alpha, red, green, blue of each terrain type, worked out from hue, saturation and lightness.
  const uint32_t expected[] = {0x808A0F0F, 0x801F7A1F, 0x801F1F7A, 0x800F8A8A, 0x80000000};
  for (size_t t = 0; t < std::size(expected); ++t) {
    EXPECT_EQ(velmo::battle::geometry_colours()[t], expected[t]) << t;
  }
  EXPECT_EQ(velmo::battle::hsl_colour(1, 0, 1.5f, 2), 0xFFFFFFFF) << "clamped: white";
  EXPECT_EQ(velmo::battle::hsl_colour(-2.0943952f, 1, 0.5f, 1), 0xFF0000FF) << "a negative hue wraps to blue";
}

}  // namespace
