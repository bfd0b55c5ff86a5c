/*
 * Opens voices at the volume of their speaker, plays them and lists them in `VoiceList`.
 * `PlayVoice` and `GetVoiceTime` both go through `OpenVoiceBuffer`, where the settings and
 * skipping decide whether there is a sound at all. Starting a voice also sets `LastVoiceLevel`,
 * from which later fades are reckoned.
 */
#include "scenario/voice/voice_player.h"

#include <algorithm>
#include <cmath>

#include "base/files/resource_path.h"
#include "base/settings/options.h"
#include "device/sound/cache/sound_cache.h"
#include "device/sound/volume.h"
#include "scenario/message/voice_list.h"
#include "scenario/process/scene_waits.h"
#include "scenario/voice/scene_sounds.h"
#include "scenario/voice/voice_settings.h"

namespace {

double TimeUntilSilence() {
  double longest = 0;
  for (const Ref<DSSound>& sound : VoiceList.sounds) {
    const double remaining = sound->GetRemainingTime();
    // Sounds without a finite remaining time are left out, as they would make the wait endless.
    if (sound->IsPlaying() && std::isfinite(remaining)) longest = std::max(longest, remaining);
  }
  return longest;
}

}  // namespace

int AttenuationForVoice(int32_t volume) {
  const int at_full_volume = LevelToAttenuation(GetVoiceLevel());
  if (volume >= full_volume) return at_full_volume;
  return velmo::sound::scale_volume(at_full_volume, volume / double{full_volume});
}

OpenedVoice OpenVoiceBuffer(std::string_view voice) {
  // Passing true has a lasting effect: even asking for a length notes this voice as the last of
  // its character.
  const int32_t volume = GetVoiceVolume(voice, true);
  if (volume < 1 || SystemFlags.skip_running) return {{platform::Result::Ok}, volume};
  DirectSound* device = DirectSound::Instance();
  if (!device) return {{platform::Result::Fail}, volume};
  const std::string path = GetResourcePath(ResourceKey::Voice, voice);
  return {device->CreateWaveBuffer(path, 0, velmo::sound::voice_file_gain()), volume};
}

bool PlayVoice(std::string_view voice) {
  VoiceList.started = true;
  const OpenedVoice opened = OpenVoiceBuffer(voice);
  // No sound is still a success when the voice is switched off or skipped.
  if (!opened.sound) return succeeded(opened.result);
  // The old voices are cut only once the new one is open, so one that fails or is silent leaves
  // them playing.
  if (VoiceList.cut) StopAllVoices();

  const int attenuation = AttenuationForVoice(opened.volume);
  // Turns the attenuation back into a level: with a full level of 10000, -2000 is kept as 8000.
  LastVoiceLevel = attenuation + full_level;
  opened.sound->channel = SoundChannel::Voices;
  opened.sound->percent = opened.volume;
  opened.sound->SetVolume(attenuation);
  opened.sound->Play();
  EndTimedWaits();
  VoiceList.sounds.push_back(opened.sound);
  return true;
}

double GetVoiceTime(std::optional<std::string_view> voice) {
  if (!voice) return TimeUntilSilence();
  const Ref<DSSound> sound = OpenVoiceBuffer(*voice).sound;
  return sound ? sound->GetLength() : 0;
}

void FadeVoices(int32_t percent, int32_t milliseconds) {
  for (const Ref<DSSound>& sound : VoiceList.sounds) {
    sound->percent = percent;
    sound->Fade(LevelToAttenuation(PercentOfLevel(percent, LastVoiceLevel)), milliseconds);
  }
}
