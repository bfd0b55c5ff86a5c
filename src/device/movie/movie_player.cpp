/*
 * Opens a movie file and drives its pictures from a timer. Each tick takes at most one picture
 * from the video player and shows it through the MovieScreen. At the end the tick stops the timer
 * and posts a message to the main window, which answers with OnGraphEvent, so on_event runs
 * outside the timer handler. player_ and screen_ are created together in OpenAs and dropped
 * together in Stop.
 */
#include "device/movie/movie_player.h"

#include <utility>

#include "base/log/log.h"
#include "base/screen/window_messages.h"
#include "base/settings/options.h"
#include "device/graphics/application.h"
#include "device/movie/movie_screen.h"
#include "device/sound/direct_sound.h"
#include "platform/files/drives.h"
#include "platform/video/player.h"

using platform::Result;

namespace {

constexpr int picture_timer = 1;
constexpr int picture_timer_milliseconds = 10;

}  // namespace

DSMovie9::DSMovie9() : timer_([this](const platform::Message&) { return Tick(), 0; }) {}

DSMovie9::~DSMovie9() = default;

Result DSMovie9::Open(std::string_view file_name) {
  return succeeded(OpenEVR(file_name)) ? Result::Ok : OpenVMR9(file_name);
}

Result DSMovie9::OpenEVR(std::string_view file_name) {
  // A graphics device that is not windowed rules this way out, and Open then goes on to OpenVMR9.
  const bool device_has_the_screen = D3D_Device() && !D3DApp->Parameters().windowed;
  return UseNewMovieRenderer() && !device_has_the_screen ? OpenAs("DSMovie9::OpenEVR", file_name) : Result::Fail;
}

Result DSMovie9::OpenVMR9(std::string_view file_name) { return OpenAs("DSMovie9::OpenVMR9", file_name); }

Result DSMovie9::OpenAs(std::string_view operation, std::string_view file_name) {
  Stop();
  const auto path = platform::host_path(file_name);
  std::error_code ignored;
  const bool exists = path && std::filesystem::is_regular_file(*path, ignored);
  player_ = exists ? video::Player::open(*path) : nullptr;
  if (!player_) {
    const Result failure = exists ? Result::UnsupportedStream : Result::FileNotFound;
    LogPrintf("%s: %s", operation, result_name(failure));
    return failure;
  }
  screen_ = std::make_unique<MovieScreen>();
  return Result::Ok;
}

Result DSMovie9::Play() {
  playing_ = true;
  // IsPlaying answers true from here on even when no file is open.
  if (!player_) return Result::False;
  player_->start(DirectSound::Instance() ? &DirectSound::Instance()->GetMixer() : nullptr);
  timer_.set_timer(picture_timer, picture_timer_milliseconds);
  return Result::Ok;
}

void DSMovie9::Stop() {
  // The timer goes first, because Tick uses player_ and screen_ without checking them.
  timer_.kill_timer(picture_timer);
  player_.reset();
  screen_.reset();
  playing_ = completion_waiting_ = false;
}

void DSMovie9::Repaint() {
  if (screen_) return screen_->Repaint();
  LogPrintf("%s: %s", "DSMovie9::Repaint", result_name(Result::Fail));
}

void DSMovie9::SetVolume(int attenuation) {
  if (player_) player_->set_volume(attenuation);
}

void DSMovie9::Tick() {
  const bool ended = player_->ended();  // Asked first, so that no picture can arrive behind the end.
  if (const auto picture = player_->take_picture()) screen_->Show(*picture);
  if (!ended) return;
  timer_.kill_timer(picture_timer);
  completion_waiting_ = true;
  MainWindow().post({message_id::movie_event});
}

void DSMovie9::OnGraphEvent() {
  // Stop clears the flag, so a message still in the queue after it does nothing here.
  if (!std::exchange(completion_waiting_, false)) return;
  // The callback may call StopMovie, which drops the global reference; this one keeps the player
  // and its on_event alive meanwhile.
  const Ref<DSMovie9> until_the_callback_returns(this);
  if (!on_event || on_event(MovieEvent::Complete)) Finish();
}

// The file stays open and the last picture shown, so that a repaint still finds them; `Stop` closes it.
void DSMovie9::Finish() {
  timer_.kill_timer(picture_timer);
  playing_ = false;
}
