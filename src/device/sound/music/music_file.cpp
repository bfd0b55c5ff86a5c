/*
 * Opens the samples of a WAVE file for reading by position, from disk or, if it cannot be opened
 * there, from a copy in memory.
 */
#include "device/sound/music/music_file.h"

#include <algorithm>

#include "base/files/file_access.h"
#include "device/sound/sound_file.h"
#include "platform/audio/wave_file.h"

std::optional<MusicFile> MusicFile::Open(std::string_view file_name, size_t frame_size) {
  MusicFile music;
  // With frames of 4 bytes, 1003 announced bytes count as 1000. The frame size must not be 0.
  music.size_ = FindFile(file_name) ? GetSoundFileSize(file_name) / frame_size * frame_size : 0;
  if (music.size_ == 0) return std::nullopt;
  if (!music.file_.open(file_name, platform::FileHandle::Mode::Read)) {
    music.archived_ = LoadFile(file_name).value_or(platform::Bytes());
  }
  return music;
}

void MusicFile::Read(size_t position, std::span<uint8_t> destination) const {
  // Positions count from the first sample, so the header is skipped here.
  position += audio::wave_header_size;
  if (file_.is_open()) {
    file_.read_at(position, destination);
  } else if (position < archived_.size()) {
    std::copy_n(&archived_[position], std::min(destination.size(), archived_.size() - position), destination.begin());
  }
}
