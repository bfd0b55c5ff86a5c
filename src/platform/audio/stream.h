#pragma once

#include <atomic>
#include <memory>

#include "platform/audio/ring.h"
#include "platform/host/clock.h"

namespace audio {

/// A long sound that is fetched in the background while it plays, from its construction to its destruction.
/// Behind the sound's end it goes on in silence.
class Stream {
 public:
  /// The mixer supports the format. `source` is called here and, from then on, on another thread.
  Stream(Mixer& mixer, const PcmFormat& format, int volume, Ring::Source source);

  void set_volume(int attenuation) { buffer_->set_volume(attenuation); }

  /// How much has been played. Any thread may ask.
  double seconds() const { return buffer_->format().seconds(played_bytes_); }

 private:
  std::unique_ptr<Buffer> buffer_;
  Ring ring_;
  std::atomic<uint64_t> played_bytes_ = 0;
  std::unique_ptr<platform::Ticker> worker_;
};

}  // namespace audio
