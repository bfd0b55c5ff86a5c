// The screens of the play-through in a real window, each timed beside the story's frame. The machine may be busy
// with other work that comes and goes, so the story is not timed once at its place in the play-through: a second
// window waits at the story's first question the whole time, and at each screen the two windows take turns, holding
// their screen for a short while each, story and screen one after the other, several rounds, the order swapped every
// round. Only one of them draws at a time: the other waits for its next command. Each row is the median of the
// screen's holds beside the median of the story's holds of the same rounds. Both windows run on the same fixed cores
// with the same count of rasteriser threads (see app/real_window).

#include <fcntl.h>
#include <fmt/format.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "benchmark.h"
#include "platform/files/drives.h"

extern char** environ;

namespace {

constexpr int rounds = 6;
constexpr double seconds_a_hold = 0.75;
/// A screen that has just opened still slides in and loads.
constexpr double settling_seconds = 1.0;

/// A real-window-play on a display of its own, answering one command at a time.
class Window {
 public:
  explicit Window(bool story_only) {
    const std::string player = (platform::program_file().parent_path() / "real-window-play").native();
    std::array<int, 2> to{}, from{};
    if (pipe2(to.data(), O_CLOEXEC) != 0 || pipe2(from.data(), O_CLOEXEC) != 0)
      throw std::runtime_error("No pipe for the real window.");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, to[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, from[1], STDOUT_FILENO);
    std::vector<std::string> words{REAL_WINDOW, player, SAMPLE_GAME};
    if (story_only) words.emplace_back("story");
    std::vector<char*> arguments;
    for (std::string& word : words) arguments.push_back(word.data());
    arguments.push_back(nullptr);
    const int spawned = posix_spawn(&child_, REAL_WINDOW, &actions, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(to[0]);
    close(from[1]);
    input_.reset(fdopen(to[1], "w"));
    output_.reset(fdopen(from[0], "r"));
    if (spawned != 0) child_ = 0;
    if (spawned != 0 || !input_ || !output_) throw std::runtime_error("The real window does not open.");
  }

  ~Window() {
    input_.reset();  // Its input ends, and it goes on to its end.
    output_.reset();
    if (child_ > 0) waitpid(child_, nullptr, 0);
  }

  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  void Reach(std::string_view screen) {
    if (Line() != "at " + std::string(screen))
      throw std::runtime_error("The play-through does not reach " + std::string(screen));
  }

  void Settle() {
    Send(fmt::format("settle {}", settling_seconds));
    Line();
  }

  /// The median seconds of the frames of one hold.
  double Hold() {
    Send(fmt::format("hold {}", seconds_a_hold));
    const std::string answer = Line();
    char screen[64];
    size_t frames = 0;
    double median = 0;
    if (std::sscanf(answer.c_str(), "%63s %zu %lf", screen, &frames, &median) != 3)
      throw std::runtime_error("The real window answers " + answer);
    return median;
  }

  void Next() { Send("next"); }

 private:
  void Send(const std::string& command) {
    std::fprintf(input_.get(), "%s\n", command.c_str());
    std::fflush(input_.get());
  }

  /// The next line that it prints; a failure that it reports is thrown.
  std::string Line() {
    char line[512];
    if (!std::fgets(line, sizeof line, output_.get())) throw std::runtime_error("The real window closed.");
    std::string text(line);
    if (text.ends_with('\n')) text.pop_back();
    if (text.starts_with("failed: ")) throw std::runtime_error("The play-through " + text);
    return text;
  }

  struct CloseFile {
    void operator()(FILE* file) const { std::fclose(file); }
  };

  pid_t child_ = 0;
  std::unique_ptr<FILE, CloseFile> input_;
  std::unique_ptr<FILE, CloseFile> output_;
};

double Median(std::vector<double> values) {
  std::ranges::sort(values);
  return values[values.size() / 2];
}

/// The screen's holds and the story's, taking turns.
bench::Timings BesideTheStory(Window& play, Window& story) {
  play.Settle();
  std::vector<double> screen, floor;
  for (int round = 0; round < rounds; ++round) {
    if (round % 2 == 0) floor.push_back(story.Hold());
    screen.push_back(play.Hold());
    if (round % 2 == 1) floor.push_back(story.Hold());
  }
  return {Median(screen), Median(floor)};
}

/// In the order of the play-through and of the series' rows.
constexpr const char* screens[] = {"title", "name-entry", "shop", "status", "unit-selection", "battle"};

bench::SeriesTimings CompareWithTheStory() {
  Window story(true);
  Window play(false);
  story.Reach("story");
  story.Settle();
  bench::SeriesTimings timings{.frames = true};
  for (const char* screen : screens) {
    play.Reach(screen);
    timings.rows.push_back(BesideTheStory(play, story));
    play.Next();
  }
  story.Next();
  return timings;
}

const bench::Series real_window{"a story frame there",
                                {{"The title in the real window", 1.0},
                                 {"The name entry in the real window", 1.0},
                                 {"The shop in the real window", 1.0},
                                 {"The status view in the real window", 1.0},
                                 {"The unit selection in the real window", 1.0},
                                 {"The garden battle in the real window", 1.6}},
                                CompareWithTheStory};

}  // namespace
