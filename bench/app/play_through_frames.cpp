#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/process/process.h"
#include "base/process/process_stack.h"
#include "base/support/game_folder.h"
#include "benchmark.h"
#include "replay/game.h"
#include "replay/input_script.h"
#include "scenario/picture/scene_visuals.h"

namespace {

constexpr int frames = 1500;
constexpr int frames_between_keys = 20;
/// A scene's first frames load it and warm it up.
constexpr int warm_up_frames = 60;

/// The processor time of the calling thread, which also draws: a frame is timed by its own work, whatever else keeps
/// the machine busy meanwhile.
double ThreadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

/// The story's pictures that are being wiped in along a rule.
int64_t Wipes() {
  return std::ranges::count_if(SceneVisuals,
                               [](const SceneVisual& visual) { return visual.transition.rule.get() != nullptr; });
}

/// The slowest frame of the sample, played from a new game with Enter pressed now and then, beside the median of its
/// scene. A scene is the process on top; its first frames are loading. So is a frame that starts a wipe, in which the
/// story changes its scene: that reads and decodes the pictures of the new one, and the rule.
bench::Timings WorstFrame() {
  setenv("LP_NUM_THREADS", "0", 1);  // The software rasteriser draws on the thread that is timed.
  const GameFolder folder;
  replay::Game game({.game = SAMPLE_GAME, .user = folder.user()});
  if (!game.start()) throw std::runtime_error("The game ends at its start.");
  std::map<std::string, std::vector<double>> scenes;
  std::string scene;
  int frames_in_scene = 0;
  for (int frame = 0; frame < frames && game.running(); ++frame) {
    const int64_t wipes = Wipes();
    const double start = ThreadSeconds();
    // Each turn runs one frame: a key press and its release take one each, as they would in play.
    if (frame % frames_between_keys == 0) {
      replay::play(game, "down Return");
    } else if (frame % frames_between_keys == 1) {
      replay::play(game, "up Return");
    } else {
      game.run();
    }
    const double seconds = ThreadSeconds() - start;
    const CProcess* top = GetTopProcess();
    const std::string now = top ? top->name : "";
    if (now != scene) scene = now, frames_in_scene = 0;
    const bool loading = ++frames_in_scene <= warm_up_frames || Wipes() > wipes;
    if (!loading) scenes[scene].push_back(seconds);
  }
  bench::Timings worst{0, 1};
  for (auto& [name, times] : scenes) {
    std::sort(times.begin(), times.end());
    const double median = times[times.size() / 2];
    if (times.back() / median > worst.figure / worst.floor) worst = {times.back(), median};
  }
  return worst;
}

const bench::Benchmark play_through{"The slowest frame of the play-through after a warm-up",
                                    "the median frame of its scene", 3, WorstFrame};

}  // namespace
