#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "benchmark.h"
#include "platform/files/drives.h"

namespace {

/// The real program from process start to the title's first frame, beside a bare window with an OpenGL context, both
/// on a display that the race starts for them.
bench::Timings RaceStartUp() {
  const std::filesystem::path programs = platform::program_file().parent_path();
  const std::string command =
      std::string(START_UP_RACE) + " " + SAMPLE_GAME "/vantoria " + (programs / "bare-gl-window").native();
  const std::unique_ptr<FILE, int (*)(FILE*)> race(popen(command.c_str(), "r"), pclose);
  bench::Timings timings{};
  if (!race || std::fscanf(race.get(), "%lf %lf", &timings.figure, &timings.floor) != 2) {
    throw std::runtime_error("The start-up race did not finish.");
  }
  return timings;
}

const bench::Benchmark start_up{"From process start to the title's first frame",
                                "a bare Qt window with an OpenGL context", 3, RaceStartUp};

}  // namespace
