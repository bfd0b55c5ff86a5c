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
    if (latest_.compare_exchange_weak(latest, elapsed)) return elapsed;
  }
  return latest;
}

namespace {

Timer& AppTimer() {
  static Timer timer;
  return timer;
}

}  // namespace

double GetAppTime() { return AppTimer().Now(); }

void RestartAppTime() { AppTimer().Start(); }
