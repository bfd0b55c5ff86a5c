/*
 * Checks repeated work on a clock moved by hand and on the real one.
 */
#include <gmock/gmock.h>

#include <latch>

#include "platform/host/virtual_clock.h"

namespace platform {
namespace {

TEST(VirtualClock, RunsRepeatedWorkInOrderAtItsExactMoments) {
  VirtualClock clock;
  std::vector<double> moments;
  auto fast = clock.every(0.5, [&] { moments.push_back(clock.now()); });
  // Negative moments mark the slow work. Its last run falls exactly on the end of the second
  // advance, 2.25, and still counts.
  auto slow = clock.every(0.75, [&] { moments.push_back(-clock.now()); });

  clock.advance(1.25);
  fast.reset();
  clock.advance(1.0);
  EXPECT_THAT(moments, testing::ElementsAre(0.5, -0.75, 1.0, -1.5, -2.25));
}

TEST(SystemClock, RepeatsWorkAndStopsWithoutWaitingOutThePeriod) {
  std::latch ran(1);
  // The work may run again before it is stopped, and the latch must not be counted below zero.
  std::once_flag once;
  const auto quick = host_clock().every(0.001, [&] { std::call_once(once, [&] { ran.count_down(); }); });
  const auto never = host_clock().every(3600, [] { ADD_FAILURE(); });
  ran.wait();
}

}  // namespace
}  // namespace platform
