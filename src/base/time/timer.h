#pragma once

#include <atomic>

/// Counts seconds on the host's clock.
class Timer {
 public:
  Timer() { Start(); }

  void Start();

  /// Seconds since `Start`, never less than an earlier answer.
  double Now();

 private:
  double start_ = 0;
  std::atomic<double> latest_ = 0;
};

/// Seconds since the first call. Never decreases.
double GetAppTime();

/// Makes the next call to `GetAppTime` the first again, for a game that runs on another clock than the one before, as
/// a replay's.
void RestartAppTime();
