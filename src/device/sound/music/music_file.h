#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "platform/files/file_handle.h"

/// The samples of a WAVE file, read piece by piece from disk. A file in an archive is held in memory.
class MusicFile {
 public:
  /// Nothing when the file is missing, or announces less than one frame of `frame_size` bytes.
  static std::optional<MusicFile> Open(std::string_view file_name, size_t frame_size);

  /// Whole frames only, so that a loop never swaps channels.
  size_t Size() const { return size_; }

  /// Where the file holds less than it announces, the destination stays as it is.
  void Read(size_t position, std::span<uint8_t> destination) const;

 private:
  size_t size_ = 0;
  platform::FileHandle file_;
  platform::Bytes archived_;
};
