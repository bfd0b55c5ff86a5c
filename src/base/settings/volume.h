#pragma once

#include <cstdint>

// What the volume settings amount to, with the master volume and the mutes applied.

/// Levels run from 0, silent, to this. A sound is played at its level less `full_level`.
inline constexpr int32_t full_level = 10'000;

/// A linear factor as an attenuation in hundredths of a decibel, from 0 down to -10000.
int GainToAttenuation(double gain);

/// Logarithmic.
int32_t GetEffectsLevel();
int32_t GetVoiceLevel();

/// Linear.
int32_t GetMusicLevel();

/// The music volume as an attenuation in hundredths of a decibel, for movies.
int32_t GetMusicMillibels();
