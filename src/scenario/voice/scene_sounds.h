#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/object/ref.h"
#include "device/sound/sound.h"

// The sound effects of a story scene. Volumes are percentages of the level in the settings.

/// A looping sound, with what a replay needs to start it again.
struct SceneSound {
  Ref<DSSound> sound;
  std::string file;
  std::string name;
  int32_t volume = 0;
};

/// It is never destroyed: stop its sounds instead.
inline auto& SceneSounds = *new std::vector<SceneSound>;

/// `percent` of a level of the settings, cut towards zero and kept within 0 to 10000.
int32_t PercentOfLevel(int32_t percent, int32_t level);

/// Replaces the sound of that name; an empty name is none. A replay starts only those that loop.
void PlaySceneSound(std::string_view file, std::string_view name, int32_t volume, bool loop);

void FadeSceneSound(std::string_view name, int32_t volume, int32_t milliseconds);
void StopSceneSound(std::string_view name);

/// Stops all that loop.
void StopSceneSounds();
