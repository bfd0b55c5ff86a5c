#pragma once

#include <functional>
#include <string_view>
#include <vector>

/// A benchmark times a figure beside its floor, the least that the same job could cost, and names the ratio to stay
/// under. Declare one in any file of bench/<floor>/:
///
///     const bench::Benchmark copying{"Copy a picture", "memcpy", 1.5, [] {
///       Picture picture = ...;
///       return bench::compare([&] { bench::keep(picture.Copy()); }, [&] { std::memcpy(...); });
///     }};
namespace bench {

using Work = std::function<void()>;

/// Seconds for one call of each, or bytes where the benchmark measures memory.
struct Timings {
  double figure;
  double floor;
};

enum class Unit { seconds, bytes };

struct Benchmark {
  Benchmark(std::string_view figure, std::string_view floor, double target_ratio, Timings (*run)(),
            Unit unit = Unit::seconds);

  std::string_view figure;
  std::string_view floor;
  double target_ratio;
  Timings (*run)();
  Unit unit;
};

/// The best of several rounds. The two take turns, so that a busy machine slows both alike.
Timings compare(const Work& figure, const Work& floor);

/// The same for one side alone, where the two cannot be set up together.
double best_time(const Work& work);

/// Stops the compiler from dropping the work that made a value.
void keep(const auto& value) { asm volatile("" : : "r"(&value) : "memory"); }

std::vector<const Benchmark*>& all_benchmarks();

}  // namespace bench
