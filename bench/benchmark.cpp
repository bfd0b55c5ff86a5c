/*
 * Times work by the steady clock and keeps the lists of declared benchmarks. A Stopwatch first
 * settles how many calls make a round long enough to measure; after that a round can only lower
 * its best time per call. Constructing a Benchmark or a Series puts its address in a shared list,
 * so the object must stay in place for as long as the list is read.
 */
#include "benchmark.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <utility>

namespace bench {
namespace {

constexpr int rounds = 15;
constexpr double shortest_round_seconds = 0.01;

/// Repeats a piece of work, and remembers the fastest round.
class Stopwatch {
 public:
  // Work of 1 ms goes from 1 call to 16 by doubling, the first count to reach 10 ms. Only a
  // reference is kept, so the work must outlive the watch.
  explicit Stopwatch(const Work& work) : work_(work) {
    work_();  // The first call fills the caches.
    while (time_calls() < shortest_round_seconds) calls_ *= 2;
  }

  void run_round() { best_ = std::min(best_, time_calls() / calls_); }
  double best() const { return best_; }

 private:
  double time_calls() const {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < calls_; ++i) work_();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }

  const Work& work_;
  int calls_ = 1;
  double best_ = std::numeric_limits<double>::infinity();
};

}  // namespace

Benchmark::Benchmark(std::string_view figure, std::string_view floor, double target_ratio, Timings (*run)(), Unit unit)
    : figure(figure), floor(floor), target_ratio(target_ratio), run(run), unit(unit) {
  all_benchmarks().push_back(this);
}

Series::Series(std::string_view floor, std::vector<SeriesRow> rows, SeriesTimings (*run)())
    : floor(floor), rows(std::move(rows)), run(run) {
  all_series().push_back(this);
}

Timings compare(const Work& figure, const Work& floor) {
  Stopwatch figure_watch(figure);
  Stopwatch floor_watch(floor);
  for (int round = 0; round < rounds; ++round) {
    figure_watch.run_round();
    floor_watch.run_round();
  }
  return {figure_watch.best(), floor_watch.best()};
}

double best_time(const Work& work) {
  Stopwatch watch(work);
  for (int round = 0; round < rounds; ++round) watch.run_round();
  return watch.best();
}

// A static inside the function is built on the first call, so benchmarks in other files can
// register during static initialization in whatever order that runs.
std::vector<const Benchmark*>& all_benchmarks() {
  static std::vector<const Benchmark*> benchmarks;
  return benchmarks;
}

std::vector<const Series*>& all_series() {
  static std::vector<const Series*> series;
  return series;
}

}  // namespace bench
