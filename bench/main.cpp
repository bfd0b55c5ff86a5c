// vantoria-bench [TEXT] runs the benchmarks whose figure holds the text, and prints one table.

#include <fmt/format.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "base/log/log.h"
#include "benchmark.h"

namespace {

constexpr char row_format[] = "{:<52} {:>10}  {:<36} {:>10} {:>7} {:>7}{}\n";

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

void print_row(const bench::Benchmark& benchmark, bench::Timings timings) {
  const double ratio = timings.figure / timings.floor;
  fmt::print(row_format, benchmark.figure, format_amount(timings.figure, benchmark.unit), benchmark.floor,
             format_amount(timings.floor, benchmark.unit), fmt::format("{:.3g}", ratio), benchmark.target_ratio,
             ratio <= benchmark.target_ratio ? "" : "  missed");
}

/// Each gets a process of its own, because much of the game's state is global.
bool run_apart(const bench::Benchmark& benchmark) {
  std::fflush(stdout);
  const pid_t child = fork();
  if (child == 0) {
    const QuietLog quiet;  // The log is mirrored to the terminal, where it would break up the table.
    print_row(benchmark, benchmark.run());
    std::exit(EXIT_SUCCESS);
  }
  int status = 0;
  return child > 0 && waitpid(child, &status, 0) == child && status == 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string_view wanted = argc > 1 ? argv[1] : "";
  int result = EXIT_SUCCESS;
  fmt::print(row_format, "figure", "amount", "floor", "amount", "ratio", "target", "");
  for (const bench::Benchmark* benchmark : bench::all_benchmarks()) {
    if (benchmark->figure.find(wanted) == wanted.npos || run_apart(*benchmark)) continue;
    fmt::print("{} failed\n", benchmark->figure);
    result = EXIT_FAILURE;
  }
  return result;
}
