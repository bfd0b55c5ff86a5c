/*
 * Carries the game through its life: the constructor sets folders and devices, start runs
 * start-up, run steps the main loop, and finish unwinds it. Three flags record how far it got, so
 * that finish undoes only what was begun.
 */
#include "replay/game.h"

#include <stdexcept>

#include "app/main_loop.h"
#include "app/startup/startup.h"
#include "app/wiring.h"
#include "base/log/log.h"
#include "base/screen/window_messages.h"
#include "base/settings/registry.h"
#include "base/system/system_information.h"
#include "platform/files/drives.h"
#include "platform/files/file_system.h"
#include "platform/text/sjis.h"

namespace replay {
namespace {

/// The machine's report holds measurements, which would make the logs of two equal runs differ.
void probe_system_quietly() {
  const QuietLog quiet;
  GetSystemInformation();
}

}  // namespace

Game::Game(const Options& options) : clock_(options.seed), frames_left_(options.frames) {
  std::filesystem::create_directories(options.user);
  const platform::HostFolders installation{.program = std::filesystem::absolute(options.game)};
  platform::use_folders(installation.with_user_folder(std::filesystem::absolute(options.user)));
  host_.pads().gamepads[0].emplace();
  WireFloors();
}

bool Game::start() {
  probe_system_quietly();
  // The refusal is queued only when no setting decides the matter and the caller has queued no
  // answers of its own.
  if (!RegistryValueExists(main_section, "ConnectNetwork") && host_.answers.empty()) {
    host_.answers.push_back(platform::Answer::No);
  }
  started_ = true;
  return running_ = in_main_loop_ = StartGame();
}

bool Game::run(int64_t frames) {
  if (host_.display()) host_.display()->set_rasterising(drawing_);
  for (; frames > 0 && running(); --frames) {
    // Time moves before the turn, so each turn sees a clock one frame later. With 3 frames left,
    // run(5) takes three turns and returns false.
    clock_.advance(frame_time);
    running_ = RunMainLoopTurn();
    last_frame_drawn_ = drawing_;
    if (frames_left_) --*frames_left_;
  }
  return running();
}

void Game::finish() {
  // Each exchange clears its flag, so a second call, such as the destructor's, does nothing.
  if (std::exchange(running_, false)) MainWindow().send({message_id::quit_now});
  if (std::exchange(in_main_loop_, false)) {
    // The loop is entered once more even if the game has already quit, and the posted message ends
    // it.
    platform::message_queue().post_quit();
    RunMainLoop();
  }
  if (std::exchange(started_, false)) ShutDownGame();
}

platform::Image Game::picture() {
  if (!last_frame_drawn_) throw std::logic_error("the last frame was not drawn, and the picture is an older one's");
  return host_.display() ? host_.display()->presented() : platform::Image();
}

const std::string& Game::log() {
  const auto status = platform::file_status(GetLogPath());
  // The file is read again only when its size has changed.
  if (status && std::exchange(log_file_size_, status->size) != status->size) {
    log_ = sjis::to_utf8(platform::as_text(platform::read_file(GetLogPath()).value_or(platform::Bytes())));
  }
  return log_;
}

}  // namespace replay
