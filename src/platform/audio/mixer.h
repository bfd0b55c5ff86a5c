#pragma once

#include <memory>
#include <span>

#include "platform/audio/pcm.h"

namespace audio {

class Voice;
struct MixerState;

enum class Playback { Stopped, Once, Looping };

/// Samples that a `Mixer` can play, with a play cursor, a volume and a pan. Destroying it stops it.
/// Any thread may use it, and it may outlive its mixer.
class Buffer {
 public:
  Buffer(std::shared_ptr<MixerState> mixer, std::unique_ptr<Voice> voice);
  ~Buffer();

  const PcmFormat& format() const;
  size_t size() const;

  /// Overwrites up to `size()` bytes, going on at the buffer's start when they reach its end.
  void write(size_t offset, platform::ByteView bytes);

  /// Plays from the cursor. A buffer played once stops at its end and puts the cursor back to the start.
  void play(bool looping = false);

  /// The cursor stays where it is.
  void stop();

  Playback playback() const;

  /// The offset of the first byte that has not been mixed yet.
  size_t play_cursor() const;

  /// From `silent_volume` to `full_volume`.
  int volume() const;
  void set_volume(int attenuation);

  /// In hundredths of a decibel: a positive pan takes that much from the left side, a negative one from the right.
  void set_pan(int pan);

 private:
  std::shared_ptr<MixerState> mixer_;
  std::unique_ptr<Voice> voice_;
};

/// Adds up the buffers that play, whatever their formats, into `output_format`. Give `mix` to an `Output`.
class Mixer {
 public:
  Mixer();

  /// One or two channels of 8 or 16 bits, at 100 to 200,000 frames a second.
  static bool supports(const PcmFormat& format);

  /// A stopped, silent buffer. Null for a format it does not support, or a size below one frame or above the maximum.
  std::unique_ptr<Buffer> create_buffer(const PcmFormat& format, size_t size);

  void mix(std::span<Frame> output);

 private:
  std::shared_ptr<MixerState> state_;
};

}  // namespace audio
