/*
 * Fills a ring of two seconds, starts it looping, and leaves it to a ticker to publish the
 * position and refill.
 */
#include "platform/audio/stream.h"

namespace audio {
namespace {

constexpr size_t ring_seconds = 2;
// A refill waits until 2 s / 16 = 125 ms have been played.
constexpr size_t refills_per_round = 16;

/// Short, because a movie's pictures follow the position.
constexpr double poll_seconds = 0.005;

}  // namespace

Stream::Stream(Mixer& mixer, const PcmFormat& format, int volume, Ring::Source source)
    : buffer_(mixer.create_buffer(format, ring_seconds * format.bytes_per_second())),
      ring_(*buffer_, 0, std::move(source)) {
  buffer_->set_volume(volume);
  buffer_->play(true);
  // From here on only the ticker uses `ring_`; `seconds` reads the atomic copy.
  worker_ = platform::host_clock().every(poll_seconds, [this] {
    played_bytes_ = ring_.played_bytes();
    ring_.refill(buffer_->size() / refills_per_round);
  });
}

}  // namespace audio
