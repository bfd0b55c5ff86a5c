/*
 * Plays sound into a recording while the test moves a virtual clock, so that what was heard can be
 * compared frame by frame.
 */
#include "device/support/listener.h"

#include "device/movie/movie.h"
#include "device/sound/direct_sound.h"
#include "device/sound/music/music.h"
#include "platform/math/convert.h"

Listener::Listener() {
  // Recording starts before there is a sound device, so nothing it plays is missed.
  host.audio_output().record();
  DirectSound::Create();
  CreateMusicWindow(MusicDeviceKind::Stream);
}

Listener::~Listener() {
  StopMovie();
  DestroyMusicWindow();
  DirectSound::Destroy();
}

std::vector<audio::Frame> Listener::run(double seconds) {
  constexpr double step = 0.01;
  const std::vector<audio::Frame>& frames = host.audio_output().frames();
  // An index, because iterators would not survive the growth of the vector.
  const auto before = static_cast<ptrdiff_t>(frames.size());
  // Rounded to whole steps: 0.1 s makes ten.
  for (int steps = math::round_to_even(seconds / step); steps > 0; --steps) {
    clock.advance(step + 1e-9);  // Never just short of what is due at the step's end.
    platform::message_queue().dispatch_waiting();
  }
  return {frames.begin() + before, frames.end()};
}
