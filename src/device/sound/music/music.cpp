/*
 * Passes the music functions on to one player, held by a global window from CreateMusicWindow
 * until DestroyMusicWindow. A fade runs beside it on a timer, whose ticks step the player's volume
 * until it meets the target. Play and Stop end a running fade first, so that no late tick touches
 * the next piece.
 */
#include "device/sound/music/music.h"

#include <algorithm>
#include <memory>

#include "device/sound/direct_sound.h"
#include "device/sound/music/cd_player.h"
#include "device/sound/music/stream_player.h"
#include "platform/host/message_queue.h"
#include "platform/math/convert.h"

namespace {

constexpr int fade_timer = 2;
constexpr int fade_step_milliseconds = 50;

/// The music's player, and the fade that moves its volume.
class MusicWindow {
 public:
  explicit MusicWindow(std::unique_ptr<MusicPlayer> player) : player_(std::move(player)) {}

  MusicPlayer& Player() { return *player_; }

  void Play(int track, std::string_view file_name, MusicMode mode) {
    // A piece caught in mid-fade is stopped, which puts the volume at the fade's target instead of
    // somewhere in between.
    if (fade_step_ != 0) Stop();
    EndFade();
    player_->PlayHeld(track, file_name, mode);
  }

  void Stop() {
    EndFade();
    player_->Stop();
    player_->SetVolume(fade_target_);
  }

  void Fade(int milliseconds, int target) {
    // From 10000 to 0 over 1000 milliseconds makes 20 steps of -500. Under 50 milliseconds there
    // is still one step, so the division below never meets 0.
    const int steps = std::max(1, milliseconds / fade_step_milliseconds);
    fade_volume_ = static_cast<float>(player_->Volume());
    fade_step_ = (static_cast<float>(target) - fade_volume_) / static_cast<float>(steps);
    fade_target_ = target;
    timer_.set_timer(fade_timer, fade_step_milliseconds);
  }

 private:
  void StepFade() {
    fade_volume_ += fade_step_;
    const int reached = math::saturate(fade_volume_);
    // Rounding can carry a step past the target. Bounding it on the side of travel lets the test
    // for equality below end the fade.
    const int bounded = fade_step_ < 0 ? std::max(reached, fade_target_) : std::min(reached, fade_target_);
    player_->SetVolume(std::clamp(bounded, 0, max_music_volume));
    if (bounded == fade_target_) EndFade();
  }

  // Leaves fade_target_ alone, since Stop reads it afterwards.
  void EndFade() {
    fade_step_ = 0;
    timer_.kill_timer(fade_timer);
  }

  std::unique_ptr<MusicPlayer> player_;
  float fade_volume_ = 0;
  float fade_step_ = 0;
  int fade_target_ = max_music_volume;
  // The last member, so it is destroyed before the player that its ticks use.
  platform::MessageTarget timer_{[this](const platform::Message&) { return StepFade(), 0; }};
};

std::unique_ptr<MusicWindow> window;

std::unique_ptr<MusicPlayer> CreatePlayer(MusicDeviceKind device) {
  if (device == MusicDeviceKind::Stream && DirectSound::Instance()) return std::make_unique<StreamPlayer>();
  if (device == MusicDeviceKind::CompactDisc) return std::make_unique<CdPlayer>();
  return nullptr;
}

}  // namespace

bool CreateMusicWindow(MusicDeviceKind device) {
  DestroyMusicWindow();
  if (auto player = CreatePlayer(device)) window = std::make_unique<MusicWindow>(std::move(player));
  return HasMusicWindow();
}

void DestroyMusicWindow() { window.reset(); }

bool HasMusicWindow() { return window != nullptr; }

void MusicPlay(int track_index, std::string_view file_name, MusicMode mode) {
  // Index 0 becomes track 1. The sum is a double, so the largest int does not overflow.
  if (window) window->Play(math::saturate(track_index + 1.0), file_name, mode);
}

void MusicStop() {
  if (window) window->Stop();
}

void MusicPause(bool hold) {
  if (window) window->Player().Pause(hold);
}

void MusicFade(int milliseconds, int target_volume) {
  if (window) window->Fade(milliseconds, target_volume);
}

int MusicGetVolume() { return window ? window->Player().Volume() : max_music_volume; }

void MusicSetVolume(int volume) {
  if (window) window->Player().SetVolume(volume);
}

uint32_t MusicElapsed() { return window ? window->Player().Elapsed() : 0; }
