#pragma once

#include <array>
#include <optional>
#include <vector>

#include "platform/audio/mixer.h"
#include "platform/audio/resampler.h"

namespace audio {

/// A stretch of the output while it is added up, on the scale of 16-bit samples.
struct Block {
  static constexpr size_t capacity = 256;
  using Channel = std::array<float, capacity>;

  size_t size = 0;
  Channel left{};
  Channel right{};
};

/// The mixer's side of a `Buffer`. All of it is used under the mixer's lock.
class Voice {
 public:
  Voice(const PcmFormat& format, size_t size);

  void play(bool looping);
  size_t play_cursor() const { return next_frame_ * format.block_align; }

  /// Plays on for the length of the block.
  void add_to(Block& sum);

  const PcmFormat format;
  platform::Bytes data;
  Playback playback = Playback::Stopped;
  int volume = full_volume;
  int pan = 0;

 private:
  struct Gains {
    float left;
    float right;
  };

  size_t frame_count() const { return data.size() / format.block_align; }
  Gains wanted_gains() const;
  void read(const Resampler::Channels& input) const;
  void advance(size_t frames);
  void rewind();

  Resampler resampler_;
  size_t next_frame_ = 0;
  size_t frames_past_end_ = 0;
  std::optional<Gains> gains_;  ///< Where the last block ended. Changes glide from there, so that they do not click.
};

}  // namespace audio
