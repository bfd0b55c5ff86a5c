// vantoria-bench [TEXT] runs the benchmarks whose figure holds the text, and prints one table.

#include <fmt/format.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "base/log/log.h"
#include "benchmark.h"

namespace {

// The widths name no type, so the header's strings and the rows' numbers share one format. A
// longer text is not cut but pushes its row to the right. The last field holds the mark of a
// missed target or nothing.
constexpr char row_format[] = "{:<52} {:>10}  {:<36} {:>10} {:>7} {:>7}{}\n";

// Multiplies by 1000 until the number reaches 1: 0.0025 s fails at "s", becomes 2.5 and prints as
// "2.50 ms". What is still below 1 us, zero included, falls through to nanoseconds.
std::string format_duration(double seconds) {
  for (const char* unit : {"s", "ms", "us"}) {
    if (seconds >= 1) return fmt::format("{:.2f} {}", seconds, unit);
    seconds *= 1000;
  }
  return fmt::format("{:.2f} ns", seconds);
}

std::string format_amount(double amount, bench::Unit unit) {
  return unit == bench::Unit::bytes ? fmt::format("{:.1f} MB", amount / 1e6) : format_duration(amount);
}

struct Line {
  std::string figure;
  std::string floor;
  bench::Timings timings;
  double target_ratio;
  // Rows of a series leave this at its default and print as durations.
  bench::Unit unit = bench::Unit::seconds;
};

void print_line(const Line& line) {
  // The full ratio is compared, not the printed one: 1.304 shows as 1.3 and still misses a target
  // of 1.3. A miss only marks the row; the exit status stays a success.
  const double ratio = line.timings.figure / line.timings.floor;
  fmt::print(row_format, line.figure, format_amount(line.timings.figure, line.unit), line.floor,
             format_amount(line.timings.floor, line.unit), fmt::format("{:.3g}", ratio), line.target_ratio,
             ratio <= line.target_ratio ? "" : "  missed");
}

/// Each gets a process of its own, because much of the game's state is global.
bool run_apart(const std::function<void()>& run) {
  // Text still in the buffer would be copied into the child by fork and printed twice.
  std::fflush(stdout);
  const pid_t child = fork();
  if (child == 0) {
    const QuietLog quiet;  // The log is mirrored to the terminal, where it would break up the table.
    run();
    // Ends the child here, or it would return into main's loop and run the remaining benchmarks
    // too. The exit also flushes the printed row. An exception from `run` is caught nowhere and
    // aborts the child, which the parent sees as a nonzero status.
    std::exit(EXIT_SUCCESS);
  }
  int status = 0;
  return child > 0 && waitpid(child, &status, 0) == child && status == 0;
}

void run_benchmark(const bench::Benchmark& benchmark) {
  print_line({std::string(benchmark.figure), std::string(benchmark.floor), benchmark.run(), benchmark.target_ratio,
              benchmark.unit});
}

std::string with_rate(std::string_view name, double frame_seconds) {
  return fmt::format("{} ({:.0f} fps)", name, 1 / frame_seconds);
}

void run_series(const bench::Series& series, std::string_view wanted) {
  // The whole series runs even if one row is wanted; the text only selects what is printed.
  const bench::SeriesTimings timings = series.run();
  for (size_t i = 0; i < series.rows.size(); ++i) {
    const bench::SeriesRow& row = series.rows[i];
    if (row.figure.find(wanted) == wanted.npos) continue;
    // A series that answers fewer rows than it declares throws here and so counts as failed.
    const bench::Timings& row_timings = timings.rows.at(i);
    if (timings.frames) {
      print_line({with_rate(row.figure, row_timings.figure), with_rate(series.floor, row_timings.floor), row_timings,
                  row.target_ratio});
    } else {
      print_line({std::string(row.figure), std::string(series.floor), row_timings, row.target_ratio});
    }
  }
}

bool wants(const bench::Series& series, std::string_view wanted) {
  return std::ranges::any_of(series.rows,
                             [&](const bench::SeriesRow& row) { return row.figure.find(wanted) != wanted.npos; });
}

}  // namespace

int main(int argc, char** argv) {
  // The empty text is found in every figure, so a call without an argument runs them all.
  const std::string_view wanted = argc > 1 ? argv[1] : "";
  int result = EXIT_SUCCESS;
  fmt::print(row_format, "figure", "amount", "floor", "amount", "ratio", "target", "");
  for (const bench::Benchmark* benchmark : bench::all_benchmarks()) {
    // Passes on if the figure is not wanted or its run succeeds; the lines below are reached on
    // failure alone, and the next benchmark still gets its turn.
    if (benchmark->figure.find(wanted) == wanted.npos || run_apart([&] { run_benchmark(*benchmark); })) continue;
    fmt::print("{} failed\n", benchmark->figure);
    result = EXIT_FAILURE;
  }
  for (const bench::Series* series : bench::all_series()) {
    if (!wants(*series, wanted) || run_apart([&] { run_series(*series, wanted); })) continue;
    fmt::print("{} failed\n", series->rows.front().figure);
    result = EXIT_FAILURE;
  }
  return result;
}
