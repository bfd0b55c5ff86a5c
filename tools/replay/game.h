#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/host/headless/headless_host.h"
#include "platform/host/virtual_clock.h"

namespace replay {

struct Options {
  std::filesystem::path game;  ///< The installation.
  std::filesystem::path user;  ///< Takes the settings and all that the game writes.
  uint32_t seed = 1;
  std::optional<int64_t> frames;  ///< No more than these are run.
};

/// The real game on the headless host, with a gamepad in port 0. Its state is global, so a process runs only one.
/// Settings can be written between construction and `start`.
class Game {
 public:
  static constexpr double frame_time = 1.0 / 60;

  explicit Game(const Options& options);
  ~Game() { finish(); }

  /// Runs start-up, past the launcher and with the network declined. False when the game ends there.
  bool start();

  /// Runs turns of the main loop. They pass time even while the game is held. False once it is over.
  bool run(int64_t frames = 1);

  /// Whether the frames that follow draw their pictures, as they do at first. Without, the game runs just as it would,
  /// several times as fast, but draws only into the targets that it keeps from frame to frame: what the window shows,
  /// and what the game copies of the screen, such as a save's thumbnail or the picture that a cross-fade starts from,
  /// is what an earlier frame drew.
  void set_drawing(bool drawing) { drawing_ = drawing; }
  bool drawing() const { return drawing_; }

  /// Until the game quits or the last frame has run.
  bool running() const { return running_ && frames_left_ != 0; }

  /// Quits, if the game has not, and runs its shutdown.
  void finish();

  platform::HeadlessHost& host() { return host_; }
  platform::VirtualClock& clock() { return clock_; }

  /// What the window shows. It throws when the last frame run was not drawn, whose picture would be an older frame's.
  platform::Image picture();

  /// In UTF-8.
  const std::string& log();

 private:
  platform::VirtualClock clock_;
  platform::ClockInUse clock_in_use_{clock_};
  platform::HeadlessHost host_;
  platform::HostInUse host_in_use_{host_};
  std::optional<int64_t> frames_left_;
  bool started_ = false;
  bool in_main_loop_ = false;
  bool running_ = false;
  bool drawing_ = true;
  bool last_frame_drawn_ = true;
  uint64_t log_file_size_ = 0;
  std::string log_;
};

}  // namespace replay
