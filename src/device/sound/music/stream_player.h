/*
 * Declares the player that hands each piece to a MusicStream and times it from its first Pause.
 */
#pragma once

#include <memory>
#include <optional>

#include "device/sound/music/music_player.h"
#include "device/sound/music/music_stream.h"

/// Plays music from WAVE files.
class StreamPlayer final : public MusicPlayer {
 public:
  void Stop() override;
  void Pause(bool hold) override;
  void SetVolume(int volume) override;
  uint32_t Elapsed() const override;

 private:
  void Play(int track, std::string_view file_name, MusicMode mode) override;
  bool IsPlaying() const { return stream_ && stream_->IsAlive(); }

  std::unique_ptr<MusicStream> stream_;
  // In seconds of the host clock, and empty until a piece's first Pause.
  std::optional<double> start_time_;
};
