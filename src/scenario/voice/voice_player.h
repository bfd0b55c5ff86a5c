#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "base/settings/volume.h"
#include "device/sound/direct_sound.h"

// The story's voices, by their names in the voice folder. Those that play are in `VoiceList`.

/// The level, 0 to 10000, at which the latest voice was started.
inline int32_t LastVoiceLevel = full_level;

/// The voice level of the settings, lowered to a character's volume in percent.
int AttenuationForVoice(int32_t volume);

struct OpenedVoice : CreatedSound {
  int32_t volume = 0;  ///< Of `GetVoiceVolume`.
};

/// Succeeds without a sound while skipping, and for a voice that is switched off.
OpenedVoice OpenVoiceBuffer(std::string_view voice);

/// False when the file cannot be opened. A voice that starts ends the script's timed waits.
bool PlayVoice(std::string_view voice);

/// The length of a voice in seconds, or 0 when it would not play. Without a name: the time until all are silent.
double GetVoiceTime(std::optional<std::string_view> voice);

/// Takes every voice to `percent` of `LastVoiceLevel`.
void FadeVoices(int32_t percent, int32_t milliseconds);
