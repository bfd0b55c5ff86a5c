#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/audio/pcm.h"

namespace audio {

/// The names of the machine's CD drives.
std::vector<std::string> list_cd_drives();

/// A disc whose tracks are read as samples. Tracks count from 1. One thread at a time may use it.
class CompactDisc {
 public:
  static constexpr PcmFormat format = PcmFormat::of(2, 44'100);

  /// Takes a drive's name or a disc image's cue sheet. Null when there is no disc.
  static std::unique_ptr<CompactDisc> open(const std::string& drive);

  virtual ~CompactDisc() = default;

  virtual int track_count() const = 0;

  /// In bytes. 0 for a track that is missing or holds data.
  virtual uint64_t track_size(int track) const = 0;

  /// Reads bytes that lie inside a track. What cannot be read is silent.
  virtual void read(int track, uint64_t offset, std::span<uint8_t> destination) = 0;
};

}  // namespace audio
