/*
 * Controls one sound buffer and how long the sound around it lives. Playback and volume calls act
 * on the buffer at once, while fades and the watch for the end of playback are ticks of one timer.
 * A sound that plays unattended holds a reference to itself until LetGo drops it. After Delete,
 * the calls that would start playback or a fade do nothing.
 */
#include "device/sound/sound.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "device/sound/direct_sound.h"

namespace {

constexpr int timer_id = 9000;
constexpr int end_check_milliseconds = 1000;
constexpr int fade_steps = 100;

}  // namespace

DSSound::DSSound(std::unique_ptr<audio::Buffer> buffer) : buffer_(std::move(buffer)) {
  buffer_->set_volume(DirectSound::GetVolumeLimit());
}

DSSound::~DSSound() { Delete(); }

void DSSound::Delete() {
  const velmo::scoped_lock_t lock(SoundLock());
  // The destructor calls Delete too, so a repeated call must find nothing left to do.
  if (std::exchange(deleted_, true)) return;
  buffer_->stop();
  std::erase(DirectSound::Instance()->live_sounds_, this);
  LetGo();
}

/// May destroy this sound.
void DSSound::LetGo() {
  // The timer goes first, since clearing self_ may end this object.
  timer_.kill_timer(timer_id);
  self_ = nullptr;
}

void DSSound::Play(bool looping) {
  if (!deleted_) buffer_->play(looping);
}

void DSSound::Stop() { buffer_->stop(); }

bool DSSound::IsPlaying() const { return buffer_->playback() != audio::Playback::Stopped; }

void DSSound::PlayAndDelete() { PlayUnattended(&DSSound::Delete); }

void DSSound::PlayAndRelease() { PlayUnattended(&DSSound::LetGo); }

void DSSound::PlayUnattended(void (DSSound::*at_end)()) {
  if (deleted_) return;
  Play();
  self_ = Ref(this);
  // The check comes once a second, so a sound that ends after 2.3 seconds is noticed at the third
  // tick.
  StartTimer(end_check_milliseconds, [this, at_end] {
    if (!IsPlaying()) (this->*at_end)();
  });
}

void DSSound::StartTimer(int milliseconds, std::function<void()> tick) {
  timer_.set_procedure([tick = std::move(tick)](const platform::Message&) { return tick(), 0; });
  timer_.set_timer(timer_id, milliseconds);
}

void DSSound::SetVolume(int attenuation) {
  if (std::exchange(volume_, attenuation) != attenuation) ApplyVolume();
}

void DSSound::SetLimit(int attenuation) {
  if (std::exchange(limit_, attenuation) != attenuation) ApplyVolume();
}

// The lowest value is the quietest: -600 with a limit of -1000 and a device at 0 gives -1000,
// while GetVolume still answers -600.
void DSSound::ApplyVolume() { buffer_->set_volume(std::min({volume_, limit_, DirectSound::GetVolumeLimit()})); }

void DSSound::SetPan(int pan) { buffer_->set_pan(pan); }

void DSSound::Fade(int target, int milliseconds) {
  if (deleted_) return;
  // The difference is taken in 64 bits so that it cannot overflow. From 0 to -1050 the step is
  // -10: 99 ticks reach -990, and the last sets the target itself.
  fade_ = {fade_steps, static_cast<int>((int64_t{target} - volume_) / fade_steps), target};
  StartTimer(milliseconds / fade_steps, [this] { StepFade(); });
}

void DSSound::StepFade() {
  if (--fade_.steps_left > 0) return SetVolume(volume_ + fade_.step);
  SetVolume(fade_.target);
  timer_.kill_timer(timer_id);
}

void DSSound::SetName(std::optional<std::string_view> name) { name_ = name; }

double DSSound::GetLength() const { return buffer_->format().seconds(buffer_->size()); }

double DSSound::GetRemainingTime() const {
  switch (buffer_->playback()) {
    case audio::Playback::Once: return buffer_->format().seconds(buffer_->size() - GetCurrentPosition());
    case audio::Playback::Looping: return std::numeric_limits<double>::infinity();
    case audio::Playback::Stopped: break;
  }
  return GetLength();
}
