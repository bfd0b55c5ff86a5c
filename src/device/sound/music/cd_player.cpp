/*
 * Plays CD tracks by streaming their samples into the device's mixer. The player finds a drive
 * with a suitable disc, and Play records track and mode before StartTrack opens the disc and
 * builds the stream. A pause drops the stream and keeps only track and mode, so resuming goes
 * through Play again and starts the track from its beginning.
 */
#include "device/sound/music/cd_player.h"

#include <algorithm>
#include <cmath>

#include "base/log/log.h"
#include "device/sound/direct_sound.h"
#include "platform/math/convert.h"

namespace {

constexpr int max_tracks = 50;

/// The CD's volume is a plain factor on its samples.
int CdAttenuation(int volume) {
  constexpr double attenuation_per_decade = 2000;
  if (volume <= 0) return audio::silent_volume;
  // Full volume gives log10(1) = 0, and a tenth of it gives 2000 * -1 = -2000. Zero was handled
  // above, as it has no logarithm.
  return math::truncate(attenuation_per_decade * std::log10(static_cast<double>(volume) / max_music_volume));
}

audio::Ring::Source TrackSource(std::shared_ptr<audio::CompactDisc> disc, int track, bool looping) {
  // The position lives in the closure and carries over from call to call; the shared pointer keeps
  // the disc open as long as the stream needs it.
  return [disc, track, looping, size = disc->track_size(track), position = uint64_t{0}](auto region) mutable {
    while (!region.empty() && position < size) {
      const size_t count = std::min<uint64_t>(region.size(), size - position);
      disc->read(track, position, region.first(count));
      region = region.subspan(count);
      // With a looping track of 100 bytes, position 90 and a region of 30, the first pass reads 10
      // and wraps to 0, and the second reads 20. Without looping the position stays at the end,
      // and the rest of the region is left untouched.
      position = looping ? (position + count) % size : position + count;
    }
  };
}

}  // namespace

CdPlayer::CdPlayer(DriveLister list_drives) : list_drives_(std::move(list_drives)) {
  FindAudioCD();
  // A device becomes the instance only after its driver was listed, so the front exists.
  if (DirectSound::Instance()) LogPrintf("Audio Mixer: %s", GetSoundDrivers().front().name);
}

bool CdPlayer::FindAudioCD() {
  for (const std::string& drive : list_drives_()) {
    const auto disc = audio::CompactDisc::open(drive);
    if (!disc || disc->track_count() <= 1) continue;
    drive_ = drive;
    track_count_ = std::min(disc->track_count(), max_tracks);
    return true;
  }
  return false;
}

void CdPlayer::Play(int track, std::string_view, MusicMode mode) {
  if (drive_.empty() && !FindAudioCD()) return;
  // Asking for the track that already streams lets it run on.
  if (track < 1 || track > track_count_ || (stream_ && track == track_)) return;
  StopDisc();
  mode_ = mode;
  track_ = track;
  if (paused_) {
    playing_ = true;
  } else {
    StartTrack();
  }
}

void CdPlayer::StartTrack() {
  auto disc = audio::CompactDisc::open(drive_);
  // Forgetting the drive makes the next Play search for a disc again.
  if (!disc) return drive_.clear();
  // An empty track is refused here, which also keeps track_seconds_ from being a zero divisor in
  // Elapsed.
  if (!DirectSound::Instance() || disc->track_size(track_) == 0) return;
  track_seconds_ = audio::CompactDisc::format.seconds(disc->track_size(track_));
  stream_ = std::make_unique<audio::Stream>(DirectSound::Instance()->GetMixer(), audio::CompactDisc::format,
                                            CdAttenuation(volume_),
                                            TrackSource(std::move(disc), track_, mode_ != MusicMode::Once));
  playing_ = true;
}

void CdPlayer::StopDisc() {
  stream_.reset();
  if (playing_) playing_ = paused_ = false;
}

void CdPlayer::Stop() {
  StopDisc();
  track_ = 0;
}

void CdPlayer::Pause(bool hold) {
  if (hold == paused_) return;
  StopDisc();
  paused_ = hold;
  if (!hold) Play(track_, {}, mode_);
}

void CdPlayer::SetVolume(int volume) {
  // The capped volume is kept without a stream too, and the next track starts with it.
  volume_ = std::min(volume, MusicVolumeLimit);
  if (stream_) stream_->set_volume(CdAttenuation(volume_));
}

uint32_t CdPlayer::Elapsed() const {
  if (!stream_ || paused_) return 0;
  const double seconds = stream_->seconds();
  // A looping stream counts on through its repeats: 200 seconds into a track of 180 gives 20, so
  // 20000 milliseconds.
  return math::truncate_unsigned((mode_ == MusicMode::Once ? seconds : std::fmod(seconds, track_seconds_)) * 1000);
}
