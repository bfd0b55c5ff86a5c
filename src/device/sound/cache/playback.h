#pragma once

#include <string_view>

#include "device/sound/cache/sound_cache.h"

/// Plays cached effects and voices. `volume` is a factor on the level of the settings; `pan` runs from -1 to 1.
/// The functions that play by name answer the buffer that they played, or null.
namespace velmo::sound {

/// The levels of the sound settings, from 0 (silent) to 10000.
void set_gains(int effect_level, int voice_level);
int effect_level();
int voice_level();

/// Answers whether playback started.
bool play_buffer(const buffer_ptr& buffer, int level, float volume = 1, float pan = 0);

buffer_ptr play(std::string_view name, float volume = 1, float pan = 0);
buffer_ptr play_voice_file(std::string_view name, float volume = 1, float pan = 0);

/// Seconds for which an effect is heard: 0 for none, and while effects are silenced.
double get_length(const buffer_ptr& buffer);

}  // namespace velmo::sound
