#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "device/sound/sound.h"
#include "platform/audio/output.h"
#include "platform/result.h"
#include "vlib/thread/critical_section.h"

/// What the log and the system information tell about a sound device.
struct SoundDriver {
  std::string name;
  std::string file_name;
  std::string version;
};

/// The device that `DirectSound::Create` found, or none.
const std::vector<SoundDriver>& GetSoundDrivers();

struct CreatedSound {
  platform::Result result = platform::Result::Fail;
  Ref<DSSound> sound;  ///< Null on failure.
};

/// The sound device with its live sounds. There may be none, and the game then runs silently.
/// It belongs to the main thread, but for `Instance` and `TouchSound`, which a worker may call under `SoundLock`.
class DirectSound {
 public:
  /// Opens the host's sound output, in place of any earlier device.
  static platform::Result Create();

  /// Deletes every live sound.
  static void Destroy();

  static DirectSound* Instance();

  /// The attenuation that no sound may exceed. It is kept while there is no device.
  static int GetVolumeLimit();
  static void SetVolumeLimit(int attenuation);

  /// Sets the limit but leaves the live sounds as they are. Those created meanwhile keep it until their volume changes.
  static void SetVolumeLimitForNewSounds(int attenuation);

  DirectSound() = default;
  ~DirectSound();
  DirectSound(const DirectSound&) = delete;
  DirectSound& operator=(const DirectSound&) = delete;

  /// A sound of `size` bytes that begins with `data` and is silent behind it.
  CreatedSound CreateBuffer(const audio::PcmFormat& format, platform::ByteView data, size_t size);

  /// A sound file with its samples multiplied by `gain`: all of it, or exactly `size` bytes unless that is 0.
  CreatedSound CreateWaveBuffer(std::string_view file_name, size_t size = 0, float gain = 1);

  /// The oldest live sound of exactly that name, or null.
  Ref<DSSound> FindSound(std::string_view name) const;

  /// Answers whether the sound is live, and moves it to the back of the list.
  bool TouchSound(const DSSound* sound);

  std::vector<Ref<DSSound>> LiveSounds() const;

  /// For movies and CD audio, which the volume limit does not govern.
  audio::Mixer& GetMixer() { return mixer_; }

 private:
  friend class DSSound;

  platform::Result Initialize(audio::Output& output);

  audio::Mixer mixer_;
  audio::Output* output_ = nullptr;
  std::vector<DSSound*> live_sounds_;
};

/// Guards the device's existence and its list of live sounds.
velmo::critical_section_t& SoundLock();

/// `DirectSound::CreateWaveBuffer`; null on failure, and without a device.
Ref<DSSound> LoadSound(std::string_view file_name, size_t size = 0, float gain = 1);

/// Plays a file once, at an attenuation.
platform::Result PlaySoundFile(std::string_view file_name, int volume, float gain = 1);
