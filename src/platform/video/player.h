#pragma once

#include <atomic>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>

#include "platform/audio/stream.h"
#include "platform/image/image.h"

namespace video {

class PictureTrack;
class SoundTrack;

/// Plays a movie file in the background, until it is destroyed. The pictures follow the sound, or the host's clock
/// when there is no mixer. Its owner asks often for a new picture, and shows it.
class Player {
 public:
  /// Null unless the file has both pictures and sound that can be decoded.
  static std::unique_ptr<Player> open(const std::filesystem::path& file);

  Player(std::unique_ptr<PictureTrack> pictures, std::unique_ptr<SoundTrack> sound);
  ~Player();

  /// Only the first call counts. Without a mixer the movie is mute.
  void start(audio::Mixer* mixer);

  void set_volume(int attenuation);

  /// The picture that is due, if it has not been taken yet.
  std::optional<platform::Image> take_picture();

  /// Whether the last picture and the last sound are over.
  bool ended() const { return ended_; }

 private:
  double position() const;
  void follow_position();

  std::unique_ptr<PictureTrack> pictures_;
  std::unique_ptr<SoundTrack> sound_;
  int volume_ = audio::full_volume;
  double start_time_ = 0;
  std::mutex picture_mutex_;
  std::optional<platform::Image> picture_;
  std::atomic<bool> ended_ = false;
  std::unique_ptr<audio::Stream> stream_;
  std::unique_ptr<platform::Ticker> worker_;
};

/// The largest rectangle of the picture's shape in the middle of an area.
math::Rect fit_picture(math::Size picture, math::Size area);

}  // namespace video
