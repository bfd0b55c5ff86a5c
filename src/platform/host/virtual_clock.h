#pragma once

#include <atomic>
#include <vector>

#include "platform/host/clock.h"

namespace platform {

/// A clock that moves only when it is told to, so that a run can be repeated exactly. Repeated work runs inside
/// `advance`, on the caller's thread and at its exact moment. Any thread may read the time; the rest belongs to one.
class VirtualClock final : public Clock {
 public:
  explicit VirtualClock(uint32_t seed = 1) : seed_(seed) {}

  void advance(double seconds);

  double now() const override { return now_; }
  int64_t calendar_time() const override;
  uint32_t random_seed() override;
  void sleep(double seconds) override { advance(seconds); }
  std::unique_ptr<Ticker> every(double period, std::function<void()> work) override;

 private:
  struct Job {
    double due;
    double period;
    std::function<void()> work;
  };

  std::shared_ptr<Job> first_job_due_by(double time);

  std::atomic<double> now_ = 0;
  uint32_t seed_;
  std::vector<std::weak_ptr<Job>> jobs_;
};

}  // namespace platform
