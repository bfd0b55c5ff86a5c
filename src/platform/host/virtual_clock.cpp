/*
 * Simulates time by stepping from one due job to the next, earliest first, until the requested
 * moment is reached. The clock holds its jobs weakly; the ticker handed to the caller owns the
 * job, so dropping the ticker ends the repetition.
 */
#include "platform/host/virtual_clock.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

/// Every virtual run begins at noon on 1 April 2024, UTC.
constexpr int64_t calendar_start = 1'711'972'800'000;

struct JobOwner final : Ticker {
  explicit JobOwner(std::shared_ptr<void> job) : job(std::move(job)) {}
  std::shared_ptr<void> job;
};

}  // namespace

void VirtualClock::advance(double seconds) {
  const double end = now_ + seconds;
  while (const std::shared_ptr<Job> job = first_job_due_by(end)) {
    // Work may advance the clock itself, so a job can be found late; the maximum keeps time from
    // running backwards.
    now_ = std::max(now(), job->due);
    // Rescheduled before the work runs, so a nested `advance` doesn't find the same due time
    // again.
    job->due += job->period;
    job->work();
  }
  now_ = std::max(now(), end);
}

int64_t VirtualClock::calendar_time() const { return calendar_start + std::llround(now_ * 1000); }

uint32_t VirtualClock::random_seed() {
  constexpr uint32_t multiplier = 1'664'525, increment = 1'013'904'223;  // A full-period congruential step.
  return seed_ = seed_ * multiplier + increment;
}

std::unique_ptr<Ticker> VirtualClock::every(double period, std::function<void()> work) {
  auto job = std::make_shared<Job>(Job{now_ + period, period, std::move(work)});
  jobs_.push_back(job);
  return std::make_unique<JobOwner>(std::move(job));
}

std::shared_ptr<VirtualClock::Job> VirtualClock::first_job_due_by(double time) {
  // Purging first guarantees that each `lock()` below yields a job.
  std::erase_if(jobs_, [](const auto& job) { return job.expired(); });
  const auto first = std::ranges::min_element(jobs_, {}, [](const auto& job) { return job.lock()->due; });
  return first != jobs_.end() && first->lock()->due <= time ? first->lock() : nullptr;
}

}  // namespace platform
