#pragma once

#include <optional>

#include "platform/audio/pcm.h"

/// WAVE files in their plainest form: a header of fixed size, then the samples.
namespace audio {

constexpr size_t wave_header_size = 44;

struct WaveHeader {
  PcmFormat format;
  uint32_t data_size = 0;  ///< As announced. The file may hold less.
};

/// Takes the fields from their fixed places, without looking at the chunk names. Nothing when the file is too short.
std::optional<WaveHeader> read_wave_header(platform::ByteView file);

platform::Bytes make_wave_file(const PcmFormat& format, platform::ByteView data);

}  // namespace audio
