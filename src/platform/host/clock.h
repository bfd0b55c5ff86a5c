#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace platform {

/// Work that a clock repeats. Destroying it stops the work and waits for a run that is under way, so the work itself
/// never destroys it.
class Ticker {
 public:
  virtual ~Ticker() = default;
};

/// The source of all that differs from one run to the next: time and chance.
class Clock {
 public:
  virtual ~Clock() = default;

  /// Seconds since some moment before the game started. Never decreases.
  virtual double now() const = 0;

  /// Milliseconds since 1970 began, in UTC.
  virtual int64_t calendar_time() const = 0;

  /// A fresh seed for a random generator.
  virtual uint32_t random_seed() = 0;

  virtual void sleep(double seconds) = 0;

  /// Runs `work` every `period` seconds, first after one period. It may run on another thread.
  [[nodiscard]] virtual std::unique_ptr<Ticker> every(double period, std::function<void()> work) = 0;
};

/// The clock of the host that the game runs on: the system's, unless a `ClockInUse` says otherwise.
Clock& host_clock();

/// Makes a clock the host's for as long as this lives.
class ClockInUse {
 public:
  explicit ClockInUse(Clock& clock);
  ~ClockInUse();
  ClockInUse(const ClockInUse&) = delete;
  ClockInUse& operator=(const ClockInUse&) = delete;

 private:
  Clock* previous_;
};

}  // namespace platform
