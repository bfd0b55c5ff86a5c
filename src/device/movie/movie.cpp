/*
 * Keeps one movie player at a time and remembers whether the screen mode was switched for it.
 * PlayMovie closes the old player before it touches the screen mode or opens the new file, and
 * StopMovie closes the player before it gives the mode back.
 */
#include "device/movie/movie.h"

#include <utility>

#include "base/screen/screen.h"
#include "base/settings/options.h"
#include "platform/host/clock.h"
#include "platform/host/host.h"

namespace {

// How long a monitor is given to show its new mode.
constexpr double seconds_after_switching = 2;
constexpr double seconds_after_switching_back = 0.1;

Ref<DSMovie9> movie;
bool screen_switched = false;

void SwitchScreen(ScreenMode mode, double seconds_to_settle) {
  if (ChangeScreenModeHook(mode).resized) platform::host_clock().sleep(seconds_to_settle);
}

void GiveScreenBack() {
  if (std::exchange(screen_switched, false)) SwitchScreen(ScreenMode::FullScreen, seconds_after_switching_back);
}

void CloseMovie() {
  // The global is emptied first, while the local reference keeps the player alive until Stop
  // returns.
  if (const Ref<DSMovie9> closing = std::exchange(movie, nullptr)) closing->Stop();
}

}  // namespace

platform::Result PlayMovie(std::string_view file_name) {
  CloseMovie();
  // A movie that follows another without StopMovie between finds the flag set, so it neither
  // switches nor waits again.
  if (!screen_switched && !Windowed && (UseNewMovieRenderer() || platform::host().monitors().size() > 1)) {
    SwitchScreen(ScreenMode::DesktopSized, seconds_after_switching);
    screen_switched = true;
  }
  movie = MakeRef<DSMovie9>();
  const platform::Result result = movie->Open(file_name);
  if (failed(result)) GiveScreenBack();
  return result;
}

void StopMovie() {
  CloseMovie();
  GiveScreenBack();
}

bool IsMoviePlaying() { return movie && movie->IsPlaying(); }

DSMovie9* CurrentMovie() { return movie.get(); }

void SetMovieVolume(int attenuation) {
  if (movie) movie->SetVolume(attenuation);
}
