#pragma once

#include <cstdint>
#include <string_view>

#include "device/sound/music/music.h"

/// One of the devices behind the functions of music.h. It starts stopped and at full volume.
class MusicPlayer {
 public:
  virtual ~MusicPlayer() = default;

  /// Each device heeds either the track, which counts from 1, or the file.
  void PlayHeld(int track, std::string_view file_name, MusicMode mode) {
    paused_ = true;
    Play(track, file_name, mode);
  }

  virtual void Stop() = 0;
  virtual void Pause(bool hold) = 0;
  virtual void SetVolume(int volume) = 0;

  /// In milliseconds.
  virtual uint32_t Elapsed() const = 0;

  int Volume() const { return volume_; }

 protected:
  virtual void Play(int track, std::string_view file_name, MusicMode mode) = 0;

  bool paused_ = false;
  int volume_ = max_music_volume;
};
