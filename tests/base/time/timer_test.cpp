/*
 * Runs a Timer on virtual clocks: started at 5, it reads 1.5 after 1.5 more, and keeps that when
 * an earlier clock takes over.
 */
#include "base/time/timer.h"

#include <gtest/gtest.h>

#include "platform/host/virtual_clock.h"

namespace {

TEST(Timer, CountsFromItsStartAndNeverGoesBack) {
  platform::VirtualClock clock;
  const platform::ClockInUse in_use(clock);
  clock.advance(5);
  Timer timer;
  clock.advance(1.5);
  EXPECT_EQ(timer.Now(), 1.5);

  platform::VirtualClock earlier_clock;
  const platform::ClockInUse earlier_in_use(earlier_clock);
  EXPECT_EQ(timer.Now(), 1.5);
}

}  // namespace
