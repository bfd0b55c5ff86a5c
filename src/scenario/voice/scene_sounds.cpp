/*
 * Plays, fades and stops sound effects, which are found again by name through the sound device.
 * Looping ones are also listed in `SceneSounds`, and the functions here keep that list in step
 * with the sounds. Those that play once are not listed.
 */
#include "scenario/voice/scene_sounds.h"

#include <algorithm>

#include "base/files/resource_path.h"
#include "base/settings/options.h"
#include "device/sound/direct_sound.h"
#include "device/sound/volume.h"
#include "scenario/choice/replay_state.h"

namespace {

Ref<DSSound> FindLiveSound(std::string_view name) {
  const DirectSound* device = DirectSound::Instance();
  return device ? device->FindSound(name) : nullptr;
}

int EffectAttenuation(int32_t volume) { return LevelToAttenuation(PercentOfLevel(volume, GetEffectsLevel())); }

}  // namespace

int32_t PercentOfLevel(int32_t percent, int32_t level) {
  // The product is made in 64 bits so that it cannot overflow before the clamp; 50 percent of 8000
  // gives 4000.
  return static_cast<int32_t>(std::clamp<int64_t>(int64_t{percent} * level / full_volume, 0, full_level));
}

void PlaySceneSound(std::string_view file, std::string_view name, int32_t volume, bool loop) {
  if (GetEffectsLevel() == 0) return;
  // Done before the replay check, so a sound that plays once still ends its namesake during a
  // replay.
  if (!name.empty()) StopSceneSound(name);
  if (!loop && Replay.running) return;
  const Ref<DSSound> sound = LoadSound(GetResourcePath(ResourceKey::Sound, file));
  if (!sound) return;

  sound->channel = SoundChannel::Effects;
  sound->percent = volume;
  if (!name.empty()) sound->SetName(name);
  sound->SetVolume(EffectAttenuation(volume));
  if (!loop) return sound->PlayAndDelete();
  sound->Play(true);
  SceneSounds.push_back({sound, std::string(file), std::string(name), volume});
}

void FadeSceneSound(std::string_view name, int32_t volume, int32_t milliseconds) {
  const Ref<DSSound> sound = FindLiveSound(name);
  if (!sound) return;
  sound->percent = volume;
  sound->Fade(EffectAttenuation(volume), milliseconds);
  // The entry takes the target volume at once, so that a later restart uses it. A sound that plays
  // once has no entry.
  for (SceneSound& entry : SceneSounds) {
    if (entry.sound == sound) entry.volume = volume;
  }
}

void StopSceneSound(std::string_view name) {
  const Ref<DSSound> sound = FindLiveSound(name);
  if (!sound) return;
  sound->Delete();
  // The local reference still identifies the sound here, after `Delete`.
  std::erase_if(SceneSounds, [&](const SceneSound& entry) { return entry.sound == sound; });
}

void StopSceneSounds() {
  for (const SceneSound& entry : SceneSounds) entry.sound->Delete();
  SceneSounds.clear();
}
