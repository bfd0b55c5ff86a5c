/*
 * Turns the effects level into an attenuation and plays the file directly, without the cache of
 * decoded sounds.
 */
#include "device/sound/effects.h"

#include "base/files/resource_path.h"
#include "base/settings/volume.h"
#include "device/sound/direct_sound.h"
#include "device/sound/volume.h"

void PlayEffect(std::string_view name) {
  PlaySoundFile(GetResourcePath(ResourceKey::Sound, name), LevelToAttenuation(GetEffectsLevel()));
}
