/*
 * Takes time, sleep, seeds and repeating work from the standard library, and keeps one
 * process-wide pointer to the clock in use. host_clock() reads that pointer; a ClockInUse swaps it
 * and later puts the old one back, so nested ones must end in reverse order.
 */
#include "platform/host/clock.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <random>
#include <thread>

namespace platform {
namespace {

using Seconds = std::chrono::duration<double>;

class ThreadTicker final : public Ticker {
 public:
  ThreadTicker(double period, std::function<void()> work)
      : thread_([period, work = std::move(work)](const std::stop_token& stop) {
          while (wait_unless_stopped(period, stop)) work();
        }) {}

 private:
  static bool wait_unless_stopped(double seconds, const std::stop_token& stop) {
    std::mutex mutex;
    std::unique_lock lock(mutex);
    // The wait gives false when the period runs out and true when a stop is asked for, so the
    // negation lets work run only after a full period. The stop token wakes the wait itself;
    // nothing else notifies.
    return !std::condition_variable_any().wait_for(lock, stop, Seconds(seconds), [&] { return stop.stop_requested(); });
  }

  // Its destructor requests the stop and joins.
  std::jthread thread_;
};

class SystemClock final : public Clock {
 public:
  double now() const override { return Seconds(std::chrono::steady_clock::now().time_since_epoch()).count(); }

  int64_t calendar_time() const override {
    return std::chrono::system_clock::now().time_since_epoch() / std::chrono::milliseconds(1);
  }

  uint32_t random_seed() override { return std::random_device()(); }

  void sleep(double seconds) override { std::this_thread::sleep_for(Seconds(seconds)); }

  std::unique_ptr<Ticker> every(double period, std::function<void()> work) override {
    return std::make_unique<ThreadTicker>(period, std::move(work));
  }
};

std::atomic<Clock*>& current_clock() {
  static auto* const system_clock = new SystemClock;  // Outlives every static that reads it.
  static std::atomic<Clock*> current = system_clock;
  return current;
}

}  // namespace

Clock& host_clock() { return *current_clock(); }

ClockInUse::ClockInUse(Clock& clock) : previous_(current_clock().exchange(&clock)) {}

ClockInUse::~ClockInUse() { current_clock() = previous_; }

}  // namespace platform
