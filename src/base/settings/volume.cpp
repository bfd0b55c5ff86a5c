#include "base/settings/volume.h"

#include <algorithm>
#include <cmath>

#include "base/settings/options.h"
#include "platform/math/convert.h"

namespace {

/// Hundredths of a decibel for each factor of ten in gain: one step above 3320, so that a power of ten is not truncated
/// to the value below its own.
constexpr double attenuation_per_decade = 3320.0000000000005;

/// From 0 to `full_level`.
int32_t LinearLevel(int32_t volume, int32_t mute) {
  if (mute || MasterMute) return 0;
  return static_cast<int32_t>(std::clamp<int64_t>(int64_t{volume} * MasterVolume, 0, full_level));
}

int32_t LogarithmicLevel(int32_t linear) { return full_level + GainToAttenuation(double(linear) / full_level); }

}  // namespace

int GainToAttenuation(double gain) {
  if (gain <= 0) return -full_level;
  if (gain >= 1) return 0;
  return std::max(math::truncate(attenuation_per_decade * std::log10(gain)), -full_level);
}

int32_t GetEffectsLevel() { return LogarithmicLevel(LinearLevel(SoundVolume, SoundMute)); }
int32_t GetVoiceLevel() { return LogarithmicLevel(LinearLevel(VoiceVolume, VoiceMute)); }
int32_t GetMusicLevel() { return LinearLevel(MusicVolume, MusicMute); }
int32_t GetMusicMillibels() { return LogarithmicLevel(GetMusicLevel()) - full_level; }
