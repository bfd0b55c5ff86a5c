/*
 * Pins three conversions from double where a plain cast would be undefined: truncation gives
 * INT32_MIN out of range, the unsigned one keeps the low 32 bits (-1.9 becomes 0xFFFFFFFF), and
 * saturation clamps, with NaN as 0.
 */
#include "platform/math/convert.h"

#include <gtest/gtest.h>

namespace {

TEST(Convert, IsDefinedForEveryValue) {
  const struct {
    double value;
    int32_t truncated;
    uint32_t low_bits;
    int32_t saturated;
  } cases[] = {{2.9, 2, 2, 2},
               {-1.9, -1, 0xFFFFFFFF, -1},
               {2147483647.5, INT32_MAX, 0x7FFFFFFF, INT32_MAX},
               {4294967295.0, INT32_MIN, 0xFFFFFFFF, INT32_MAX},
               {-1e300, INT32_MIN, 0, INT32_MIN},
               {NAN, INT32_MIN, 0, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(math::truncate(c.value), c.truncated) << c.value;
    EXPECT_EQ(math::truncate_unsigned(c.value), c.low_bits) << c.value;
    EXPECT_EQ(math::saturate(c.value), c.saturated) << c.value;
  }
}

}  // namespace
