#include "device/sound/system_sounds.h"

#include <fmt/format.h>

#include "base/files/resource_path.h"
#include "device/sound/direct_sound.h"
#include "device/sound/volume.h"

void PlaySystemSound(SystemSound sound) {
  const std::string name = fmt::format("se{:03}", static_cast<int>(sound));
  PlaySoundFile(GetResourcePath(ResourceKey::Sound, name), LevelToAttenuation(GetEffectsLevel()));
}
