/*
 * Plays sounds by name out of the cache, each at the level for its kind. A call by name fetches
 * the decoded buffer and hands it to play_buffer, which makes a new device sound from the samples,
 * so one cached buffer can be heard several times at once.
 */
#include "device/sound/cache/playback.h"

#include "device/sound/direct_sound.h"
#include "device/sound/volume.h"

namespace velmo::sound {
namespace {

struct levels_t {
  int effect = full_level;
  int voice = full_level;
} levels;

buffer_ptr play_named(std::string_view name, ResourceKey kind, int level, float volume, float pan) {
  // A silenced kind returns before the cache is asked, so nothing is decoded for it.
  if (level <= 0) return nullptr;
  const buffer_ptr buffer = get_buffer(name, kind);
  return play_buffer(buffer, level, volume, pan) ? buffer : nullptr;
}

}  // namespace

void set_gains(int effect_level, int voice_level) { levels = {effect_level, voice_level}; }

int effect_level() { return levels.effect; }

int voice_level() { return levels.voice; }

bool play_buffer(const buffer_ptr& buffer, int level, float volume, float pan) {
  DirectSound* const device = DirectSound::Instance();
  // A buffer cached while there was no device has no samples and cannot be played later either.
  if (!buffer || buffer->pcm.data.empty() || !device) return false;
  const Ref<DSSound> sound = device->CreateBuffer(buffer->pcm.format, buffer->pcm.data, buffer->pcm.data.size()).sound;
  if (!sound) return false;

  const int attenuation = LevelToAttenuation(level);
  sound->SetPan(PanToDirectSound(pan));
  // At factor 1 the attenuation is used unscaled.
  sound->SetVolume(volume == 1 ? attenuation : scale_volume(attenuation, volume));
  sound->PlayAndRelease();
  return true;
}

buffer_ptr play(std::string_view name, float volume, float pan) {
  return volume > 0 ? play_named(name, ResourceKey::Sound, levels.effect, volume, pan) : nullptr;
}

buffer_ptr play_voice_file(std::string_view name, float volume, float pan) {
  return play_named(name, ResourceKey::Voice, levels.voice, volume, pan);
}

double get_length(const buffer_ptr& buffer) {
  return buffer && !buffer->name.empty() && levels.effect != 0 ? buffer->length : 0;
}

}  // namespace velmo::sound
