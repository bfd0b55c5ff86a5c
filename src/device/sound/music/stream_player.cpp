/*
 * Runs one MusicStream at a time: Play opens it without starting it, the first Pause starts its
 * clock, and Stop drops both.
 */
#include "device/sound/music/stream_player.h"

#include <algorithm>

#include "device/sound/volume.h"
#include "platform/math/convert.h"
#include "platform/text/sjis.h"

namespace {

int MusicAttenuation(int volume) { return GainToAttenuation(static_cast<double>(volume) / max_music_volume); }

}  // namespace

void StreamPlayer::Play(int, std::string_view file_name, MusicMode mode) {
  // In IntroAndLoop the stream bears the loop part's name, so asking for the intro again starts it
  // anew.
  if (IsPlaying() && sjis::equal_ignoring_case(file_name, stream_->Name())) return;
  stream_.reset();
  start_time_.reset();
  stream_ = MusicStream::Open(file_name, mode);
  if (stream_) stream_->SetVolume(MusicAttenuation(volume_));
}

void StreamPlayer::Stop() {
  stream_.reset();
  start_time_.reset();
  paused_ = false;
}

void StreamPlayer::Pause(bool hold) {
  // Only a change is passed on: a second Hold would find the sound stopped and take it for ended.
  if (IsPlaying() && hold != paused_) hold ? stream_->Hold() : stream_->Resume();
  paused_ = hold;
  if (!start_time_) start_time_ = platform::host_clock().now();
}

void StreamPlayer::SetVolume(int volume) {
  volume_ = volume;
  if (stream_) stream_->SetVolume(MusicAttenuation(std::min(volume, MusicVolumeLimit)));
}

uint32_t StreamPlayer::Elapsed() const {
  // While a stream exists only Pause clears paused_, and it sets start_time_ too, so the value
  // below is there.
  if (!IsPlaying() || paused_) return 0;
  return math::truncate_unsigned((platform::host_clock().now() - *start_time_) * 1000);
}
