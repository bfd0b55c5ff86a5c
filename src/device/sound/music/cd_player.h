#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "device/sound/music/music_player.h"
#include "platform/audio/compact_disc.h"
#include "platform/audio/stream.h"

/// Plays music from the tracks of an audio CD, through the sound device's mixer. A track that was held starts anew.
class CdPlayer final : public MusicPlayer {
 public:
  using DriveLister = std::function<std::vector<std::string>()>;

  explicit CdPlayer(DriveLister list_drives = audio::list_cd_drives);

  void Stop() override;
  void Pause(bool hold) override;
  void SetVolume(int volume) override;
  uint32_t Elapsed() const override;

 private:
  void Play(int track, std::string_view file_name, MusicMode mode) override;
  bool FindAudioCD();
  void StartTrack();
  void StopDisc();

  DriveLister list_drives_;
  std::string drive_;  ///< Empty while no disc is known.
  int track_count_ = 0;
  int track_ = 0;  ///< The one that plays or waits to be resumed.
  double track_seconds_ = 0;
  MusicMode mode_ = MusicMode::Once;
  bool playing_ = false;  ///< Also while a track waits for the pause to end.
  std::unique_ptr<audio::Stream> stream_;
};
