/*
 * Plays a movie with two readers of the same file, one for each track. After start(), the mixer's
 * stream pulls the sound through a callback, while a ticking worker compares position() with the
 * picture track and leaves the due picture in picture_. The owner fetches it with take_picture(),
 * so picture_mutex_ guards that hand-over.
 */
#include "platform/video/player.h"

#include <utility>

#include "platform/video/tracks.h"

namespace video {
namespace {

constexpr double poll_seconds = 0.005;

// Multiplies in 64 bits, as the product of two sizes can exceed 32. `over` must not be zero.
int32_t scale(int32_t value, int32_t times, int32_t over) {
  return static_cast<int32_t>(int64_t{value} * times / over);
}

}  // namespace

std::unique_ptr<Player> Player::open(const std::filesystem::path& file) {
  auto pictures = FrameReader::open(file, AVMEDIA_TYPE_VIDEO);
  if (!pictures || pictures->parameters().width <= 0 || pictures->parameters().height <= 0) return nullptr;
  auto sound = FrameReader::open(file, AVMEDIA_TYPE_AUDIO);
  if (!sound) return nullptr;
  return std::make_unique<Player>(std::make_unique<PictureTrack>(std::move(pictures)),
                                  std::make_unique<SoundTrack>(std::move(sound)));
}

Player::Player(std::unique_ptr<PictureTrack> pictures, std::unique_ptr<SoundTrack> sound)
    : pictures_(std::move(pictures)), sound_(std::move(sound)) {}

// Defined here, where the track types are complete. Members go in reverse order: the worker and
// then the stream, before the tracks and the mutex that they use.
Player::~Player() = default;

void Player::start(audio::Mixer* mixer) {
  if (worker_) return;
  if (mixer) {
    stream_ = std::make_unique<audio::Stream>(*mixer, audio::output_format, volume_,
                                              [this](std::span<uint8_t> bytes) { sound_->read(bytes); });
  }
  start_time_ = platform::host_clock().now();
  // Comes last, because follow_position() reads stream_ and start_time_ at once.
  worker_ = platform::host_clock().every(poll_seconds, [this] { follow_position(); });
}

void Player::set_volume(int attenuation) {
  // Kept as well, so that a volume set before start() reaches the stream when it is made.
  volume_ = attenuation;
  if (stream_) stream_->set_volume(attenuation);
}

std::optional<platform::Image> Player::take_picture() {
  const std::lock_guard lock(picture_mutex_);
  return std::exchange(picture_, std::nullopt);
}

double Player::position() const { return stream_ ? stream_->seconds() : platform::host_clock().now() - start_time_; }

void Player::follow_position() {
  const double now = position();
  // The track advances outside the lock, so take_picture() waits only for the move. A newer
  // picture replaces one not yet taken.
  if (auto picture = pictures_->advance_to(now)) {
    const std::lock_guard lock(picture_mutex_);
    picture_ = std::move(picture);
  }
  // Without a stream nobody reads the sound, so only the pictures decide.
  ended_ = pictures_->ended_by(now) && (!stream_ || sound_->ended_by(now));
}

math::Rect fit_picture(math::Size picture, math::Size area) {
  // Tries the full width first: 640x480 in 1280x720 would be 960 high, which is too much, so the
  // height becomes 720, the width 960 and the left edge 160.
  const int32_t height = scale(picture.height, area.width, picture.width);
  const math::Size size = area.height < height
                              ? math::Size{scale(picture.width, area.height, picture.height), area.height}
                              : math::Size{area.width, height};
  return math::Rect::at({(area.width - size.width) / 2, (area.height - size.height) / 2}, size);
}

}  // namespace video
