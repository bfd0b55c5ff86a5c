#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include "benchmark.h"
#include "platform/files/drives.h"

namespace {

constexpr char seconds_a_screen[] = "3";

/// The median frame of each screen of one play-through in a real window, by the names that real-window-play gives.
std::map<std::string, double> PlayInARealWindow() {
  const std::filesystem::path player = platform::program_file().parent_path() / "real-window-play";
  const std::string command =
      std::string(REAL_WINDOW) + " " + player.native() + " " + SAMPLE_GAME + " " + seconds_a_screen;
  const std::unique_ptr<FILE, int (*)(FILE*)> play(popen(command.c_str(), "r"), pclose);
  if (!play) throw std::runtime_error("The real window does not open.");
  std::map<std::string, double> medians;
  char screen[64];
  size_t frames = 0;
  double median = 0;
  while (std::fscanf(play.get(), "%63s %zu %lf", screen, &frames, &median) == 3) medians[screen] = median;
  return medians;
}

/// In the order of the series' rows.
constexpr const char* screens[] = {"title", "name-entry", "shop", "status", "unit-selection", "battle"};

bench::SeriesTimings CompareWithTheStory() {
  const std::map<std::string, double> medians = PlayInARealWindow();
  if (!medians.contains("story")) throw std::runtime_error("The play-through does not reach the story.");
  bench::SeriesTimings timings{.frames = true};
  for (const char* screen : screens) {
    const auto found = medians.find(screen);
    if (found == medians.end()) throw std::runtime_error(std::string("The play-through does not reach ") + screen);
    timings.rows.push_back({found->second, medians.at("story")});
  }
  return timings;
}

const bench::Series real_window{"a story frame there",
                                {{"The title in the real window", 1.5},
                                 {"The name entry in the real window", 1.5},
                                 {"The shop in the real window", 1.5},
                                 {"The status view in the real window", 1.5},
                                 {"The unit selection in the real window", 1.5},
                                 {"The garden battle in the real window", 2.5}},
                                CompareWithTheStory};

}  // namespace
