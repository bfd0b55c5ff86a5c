#pragma once

#include "base/settings/volume.h"
#include "platform/audio/pcm.h"

// A sound's volume is an attenuation in hundredths of a decibel, from `audio::full_volume` (0) down to
// `audio::silent_volume` (-10000). Half the gain is ten decibels less, which is heard as half as loud.

constexpr int LevelToAttenuation(int level) { return level - full_level; }

/// From -1 (left) to 1 (right), into what `DSSound::SetPan` takes.
int PanToDirectSound(double pan);

namespace velmo::sound {

/// The attenuation of a sound made `factor` times as loud.
int scale_volume(int attenuation, double factor);

}  // namespace velmo::sound
