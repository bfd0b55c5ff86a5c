/*
 * Measures how much processor time the main loop uses up during one second of real time while
 * FrameHold is set, so the ratio of the two is the share of one core spent.
 */
#include <cstdlib>
#include <ctime>

#include "app/main_loop.h"
#include "base/screen/frame_control.h"
#include "benchmark.h"
#include "platform/host/clock.h"
#include "platform/host/desktop/desktop_host.h"

namespace {

/// Processor time beside the time that passes, for the main loop on the desktop host.
bench::Timings HoldForASecond() {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  const auto host = platform::make_desktop_host("bench");
  const platform::HostInUse in_use(*host);
  const platform::MessageTarget alarm([](const platform::Message&) {
    platform::message_queue().post_quit();
    return 0;
  });
  alarm.set_timer(1, 1000);

  FrameHold = true;
  const double start = platform::host_clock().now();
  const std::clock_t processor_start = std::clock();
  while (RunMainLoopTurn()) {
  }
  FrameHold = false;
  // std::clock counts the process's threads together: 0.01 s used over 1.0 s passed gives 0.01,
  // half the target.
  return {double(std::clock() - processor_start) / CLOCKS_PER_SEC, platform::host_clock().now() - start};
}

const bench::Benchmark held_game{"A held game", "one core", 0.02, HoldForASecond};

}  // namespace
