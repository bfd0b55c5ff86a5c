/*
 * Pins the conversion of a float channel to a byte: 0.5 * 255 = 127.5 goes up to 128, 0.998 * 255
 * = 254.49 down to 254, while NaN gives 0.
 */
#include "platform/image/argb.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(ChannelByte, RoundsHalfUpAndStopsAtTheEnds) {
  const struct {
    float unit;
    int byte;
  } cases[] = {{0.5f, 128},
               {0.2f, 51},
               {1 / 510.0f, 1},
               {0.998f, 254},
               {1, 255},
               {7, 255},
               {0, 0},
               {-1, 0},
               {std::numeric_limits<float>::quiet_NaN(), 0},
               {std::numeric_limits<float>::infinity(), 255}};
  for (const auto& c : cases) EXPECT_EQ(argb::channel_byte(c.unit), c.byte) << c.unit;
}

}  // namespace
