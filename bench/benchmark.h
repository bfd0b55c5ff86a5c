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

/// Figures that one run measures together beside one floor, as a play-through times each of its screens:
///
///     const bench::Series screens{"the story's frame", {{"A shop frame", 1.5}, {"A battle frame", 2.5}}, [] {
///       ...
///       return bench::SeriesTimings{.rows = {{shop, story}, {battle, story}}};
///     }};
struct SeriesRow {
  std::string_view figure;
  double target_ratio;
};

struct SeriesTimings {
  std::vector<Timings> rows;  ///< One for each row, in order.
  bool frames = false;        ///< The timings are frames, and the table gives their rates too.
};

struct Series {
  Series(std::string_view floor, std::vector<SeriesRow> rows, SeriesTimings (*run)());

  std::string_view floor;
  std::vector<SeriesRow> rows;
  SeriesTimings (*run)();
};

/// The best of several rounds. The two take turns, so that a busy machine slows both alike.
Timings compare(const Work& figure, const Work& floor);

/// The same for one side alone, where the two cannot be set up together.
double best_time(const Work& work);

/// Stops the compiler from dropping the work that made a value.
void keep(const auto& value) { asm volatile("" : : "r"(&value) : "memory"); }

std::vector<const Benchmark*>& all_benchmarks();
std::vector<const Series*>& all_series();

}  // namespace bench
