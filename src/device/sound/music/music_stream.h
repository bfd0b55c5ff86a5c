#pragma once

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "device/sound/music/music.h"
#include "device/sound/music/music_file.h"
#include "device/sound/sound.h"
#include "platform/audio/ring.h"
#include "platform/host/clock.h"

/// One piece of music in a sound of its own. A short piece lies there whole; a long one, or one with a loop part,
/// passes through it as a ring that a worker refills. It is ready to play as soon as it exists.
class MusicStream {
 public:
  /// Null when the file is unusable or there is no sound device.
  static std::unique_ptr<MusicStream> Open(std::string_view file_name, MusicMode mode);

  MusicStream(Ref<DSSound> sound, MusicFile file, std::string_view file_name, MusicMode mode);

  /// The file's name, or that of its loop part in `MusicMode::IntroAndLoop`.
  const std::string& Name() const { return name_; }

  /// False once its sound has gone with the device.
  bool IsAlive() const { return alive_; }

  void Hold();
  void Resume();
  void SetVolume(int attenuation) { sound_->SetVolume(attenuation); }

 private:
  void MusicStreamThread();
  void Fill(std::span<uint8_t> region);

  const Ref<DSSound> sound_;
  const MusicMode mode_;
  const std::string name_;
  bool looping_ = false;
  bool held_behind_end_ = false;
  std::atomic<bool> alive_ = true;

  // The worker's own, once it runs.
  MusicFile file_;
  std::optional<MusicFile> waiting_loop_part_;
  size_t read_position_ = 0;
  std::optional<audio::Ring> ring_;

  std::unique_ptr<platform::Ticker> worker_;
};
