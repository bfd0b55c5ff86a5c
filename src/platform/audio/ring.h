#pragma once

#include <functional>
#include <span>

#include "platform/audio/mixer.h"

namespace audio {

/// Plays a sound of any length through a looping buffer, by writing what comes next over what has been played.
/// Call `refill` more often than the buffer takes to go round, and from one thread at a time.
class Ring {
 public:
  /// Writes the sound's next bytes over silence.
  using Source = std::function<void(std::span<uint8_t>)>;

  /// The buffer has not played yet and holds the sound's first `filled` bytes. The rest of it is filled at once.
  Ring(Buffer& buffer, size_t filled, Source source);

  /// Replaces all that has been played since the last refill, if that is at least `min_bytes`.
  void refill(size_t min_bytes = 1);

  /// How much of the sound has been played.
  uint64_t played_bytes() const { return replaced_ + free_bytes(); }

 private:
  size_t free_bytes() const;
  void write(size_t offset, size_t size);

  Buffer& buffer_;
  Source source_;
  uint64_t replaced_ = 0;
};

}  // namespace audio
