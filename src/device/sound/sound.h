#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/object/ref.h"
#include "platform/audio/mixer.h"
#include "platform/host/message_queue.h"

/// Lets the volume settings find the live sounds that they govern.
enum class SoundChannel { None = 0, Effects = 1, Voices = 2 };

/// One sound of the `DirectSound` device. It plays until its last holder lets go, or by itself:
///
///     if (const Ref<DSSound> sound = LoadSound(GetResourcePath(ResourceKey::Sound, "se001"))) {
///       sound->SetVolume(-600);
///       sound->PlayAndDelete();
///     }
///
/// A sound can be deleted under its holders, by `Delete` or with the device. What they hold stays valid, and is mute.
/// It has one timer, so a fade replaces the watch for the end of playback, and the reverse.
class DSSound final : public RefCounted {
 public:
  /// For `DirectSound::CreateBuffer`.
  explicit DSSound(std::unique_ptr<audio::Buffer> buffer);

  /// Plays from the current position.
  void Play(bool looping = false);
  void Stop();
  bool IsPlaying() const;

  /// Plays once with no need for a holder, and is deleted within a second of its end.
  void PlayAndDelete();

  /// The same, but its other holders can go on using it afterwards.
  void PlayAndRelease();

  /// Stops it for good and takes it off the device's list, whoever holds it.
  void Delete();

  /// What is heard is the lowest of this attenuation, the sound's own limit and the device's.
  int GetVolume() const { return volume_; }
  void SetVolume(int attenuation);

  /// Takes a value of `PanToDirectSound`.
  void SetPan(int pan);

  /// Moves the volume to `target` in 100 steps.
  void Fade(int target, int milliseconds);

  const std::optional<std::string>& GetName() const { return name_; }
  void SetName(std::optional<std::string_view> name);

  /// The play cursor, in bytes.
  size_t GetCurrentPosition() const { return buffer_->play_cursor(); }

  /// In seconds.
  double GetLength() const;

  /// In seconds: the whole length while it does not play, and infinity while it loops.
  double GetRemainingTime() const;

  /// For streaming into it.
  audio::Buffer& GetBuffer() { return *buffer_; }

  SoundChannel channel = SoundChannel::None;
  int percent = 0;  ///< Its own share of the channel's level.

 private:
  friend class DirectSound;

  struct FadeState {
    int steps_left = 0;
    int step = 0;
    int target = 0;
  };

  ~DSSound() override;

  void SetLimit(int attenuation);
  void ApplyVolume();
  void PlayUnattended(void (DSSound::*at_end)());
  void LetGo();
  void StepFade();
  void StartTimer(int milliseconds, std::function<void()> tick);

  const std::unique_ptr<audio::Buffer> buffer_;
  platform::MessageTarget timer_;
  std::optional<std::string> name_;
  int volume_ = audio::full_volume;
  int limit_ = audio::full_volume;
  FadeState fade_;
  bool deleted_ = false;
  Ref<DSSound> self_;  ///< Set while it plays unattended.
};
