#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/data/bytes.h"

namespace audio {

/// How uncompressed samples lie in memory: channel by channel within a frame, frame after frame.
/// Samples of 16 bits are signed; those of 8 bits are unsigned and rest at 128.
struct PcmFormat {
  uint16_t channels = 0;
  uint32_t rate = 0;         ///< Frames per second.
  uint16_t block_align = 0;  ///< Bytes per frame.
  uint16_t bits = 0;         ///< Bits per sample.

  static constexpr PcmFormat of(uint16_t channels, uint32_t rate, uint16_t bits = 16) {
    return {channels, rate, static_cast<uint16_t>(channels * bits / 8), bits};
  }

  constexpr uint32_t bytes_per_second() const { return rate * block_align; }
  constexpr double seconds(uint64_t bytes) const { return static_cast<double>(bytes) / bytes_per_second(); }

  /// The byte that silence is made of.
  constexpr uint8_t silence() const { return bits == 8 ? 0x80 : 0; }

  bool operator==(const PcmFormat&) const = default;
};

/// A sound in memory.
struct Pcm {
  PcmFormat format;
  platform::Bytes data;
};

/// One moment of what the player hears.
struct Frame {
  int16_t left = 0;
  int16_t right = 0;

  bool operator==(const Frame&) const = default;
};

/// Samples or frames as the bytes of a sound.
template <platform::Stored T>
platform::ByteView sample_bytes(std::span<const T> samples) {
  return {reinterpret_cast<const uint8_t*>(samples.data()), samples.size_bytes()};
}

constexpr uint32_t output_rate = 44'100;
constexpr PcmFormat output_format = PcmFormat::of(2, output_rate);

/// No sound in memory is larger than this many bytes.
constexpr size_t max_sound_size = 0x0FFF'FFFF;

// Volumes are attenuations in hundredths of a decibel.
constexpr int full_volume = 0;
constexpr int silent_volume = -10'000;

}  // namespace audio
