/*
 * Checks that a delay fires its callback once, as soon as the running time passed to advance()
 * adds up to its length.
 */
#include "battle/system/delay.h"

#include <gtest/gtest.h>

#include "vlib/node/step_input.h"

namespace velmo::battle {
namespace {

core::step_input_t Step(double dt, bool running = true) {
  // A step that is not running keeps its dt but advances by zero.
  return {.dt = dt, .advance_dt = running ? dt : 0, .running = running};
}

TEST(PhaseDelay, CallsOnceItsTimeHasRun) {
  int calls = 0;
  phase::delay_t delay(0.5, [&] { ++calls; });
  delay.advance(Step(0.3));
  delay.advance(Step(1.0, false));  // Time that does not run does not count.
  EXPECT_EQ(calls, 0);
  delay.advance(Step(0.2));
  EXPECT_EQ(calls, 1);
  delay.advance(Step(0.2));
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace velmo::battle
