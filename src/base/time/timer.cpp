/*
 * Measures elapsed seconds and holds the greatest answer so far in `latest_`, which is returned
 * whenever the clock falls behind it.
 */
#include "base/time/timer.h"

#include "platform/host/clock.h"

void Timer::Start() {
  start_ = platform::host_clock().now();
  latest_ = 0;
}

double Timer::Now() {
  const double elapsed = platform::host_clock().now() - start_;
  double latest = latest_;
  while (elapsed > latest) {
    // A failed exchange loads the newer value into `latest`, so the loop ends once another thread
    // has stored a later time.
    if (latest_.compare_exchange_weak(latest, elapsed)) return elapsed;
  }
  return latest;
}

namespace {

std::atomic<bool> RestartPending = false;

}  // namespace

double GetAppTime() {
  static Timer timer;
  // The cheap load spares most calls the exchange, which lets only one caller take up a pending
  // restart.
  if (RestartPending.load(std::memory_order_relaxed) && RestartPending.exchange(false)) timer.Start();
  return timer.Now();
}

void RestartAppTime() { RestartPending = true; }
